// The text the game shows when the player reaches the end screen: 116 game
// characters that the end-screen routine copies onto the screen. This panel
// holds it in an editable box that the screen loader fills and that the
// user writes back with its own Save.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

struct PanelContext;
class EndingTextBox;
class QChar;
class QPushButton;
class WindowOrder;

class EndingTextPanel : public QObject {
    Q_OBJECT

public:
    explicit EndingTextPanel(PanelContext& context);

    // Window creation puts the instruction text in the box; the first screen
    // load replaces it.
    void ShowInstructionText();
    // A screen load takes the characters' codes one by one as it reads them; the box shows
    // them decoded in place of its text when the load of the text ends, also when a read fails
    // part-way, so a load that stops leaves the part it read. Laying the box out once instead
    // of once per character, and not at all for the text it shows already, is most of the
    // speed of a screen load.
    class Loading {
    public:
        explicit Loading(EndingTextPanel& panel);
        ~Loading();
        Loading(const Loading&) = delete;
        Loading& operator=(const Loading&) = delete;

        void AppendCode(std::uint8_t code);

    private:
        EndingTextPanel& panel_;
        std::vector<std::uint8_t> codes_;
    };
    QList<QPushButton*> imageButtons() const { return {saveEndingTextButton_}; }

private:
    // The document takes the text, and the box shows it.
    void showText(const QString& text);
    bool Memo1KeyPress(QChar typed);
    void Button41Click();

    PanelContext& context_;
    EndingTextBox* endingTextBox_ = nullptr;
    QPushButton* saveEndingTextButton_ = nullptr;

public:
    void reportWindowOrder(WindowOrder& order) const;
};
