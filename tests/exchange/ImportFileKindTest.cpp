// The import buttons on a file that is not a regular one, in the real window: the window must
// come back with a message instead of waiting on a FIFO that nobody writes.
#include "EditorWindowTest.h"
#include "TempImage.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Should an open wait for the FIFO's writer after all, this writer comes after a while and leaves
// at once, so that the test fails instead of hanging.
class WriterIfStuck {
public:
    explicit WriterIfStuck(std::filesystem::path fifo)
        : thread_([fifo = std::move(fifo), done = done_.get_future()] {
              if (done.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
                  ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
              }
          }) {}
    ~WriterIfStuck() {
        done_.set_value();
        thread_.join();
    }
    WriterIfStuck(const WriterIfStuck&) = delete;
    WriterIfStuck& operator=(const WriterIfStuck&) = delete;

private:
    std::promise<void> done_;
    std::thread thread_;
};

class ImportFileKindTest : public EditorWindowTest {
protected:
    void SetUp() override {
        image_ = start_.writeDemoImage();
        original_ = ReadFileBytes(image_);
        makeWindow(MainWindow::kRussian);
        openImage(image_);
        ASSERT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join(u'\n').toStdString();
    }

    TempFolder files_;
    std::filesystem::path image_;
    std::vector<std::uint8_t> original_;
};

} // namespace

TEST_F(ImportFileKindTest, AFifoOrAFolderIsRefusedWithAMessageAndNothingIsSaved) {
    const auto fifo = files_.file("screen.tpie");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::filesystem::path picked[] = {fifo, files_.path()};
    for (const char* button : {"Button28", "Button34"}) {
        for (const auto& file : picked) {
            dialogs_.messages.clear();
            dialogs_.files.push_back(QString::fromStdString(file.string()));
            {
                const WriterIfStuck writer(fifo);
                click(QLatin1String(button));
            }
            EXPECT_EQ(dialogs_.messages,
                      QStringList{QStringLiteral(
                          "Это не обычный файл: папку, устройство или канал прочитать нельзя.")})
                << button << " " << file;
            EXPECT_EQ(ReadFileBytes(image_), original_) << button << " " << file;
        }
    }
}
