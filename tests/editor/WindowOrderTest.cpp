// The keyboard focus order and the drawing order of the picture boxes, as fixed lists: each
// panel reports its own controls' places in them, and only the whole window shows the result.
#include "EditorWindowTest.h"
#include "ui/PictureBox.h"

#include <QStringList>

namespace {

const char* const kTabOrder[] = {
    "Button1",   "Button2",   "Button3",   "Button4",     "Edit1",    "Edit2",     "Button5",
    "Button6",   "Edit3",     "Button7",   "Button8",     "Button9",  "CheckBox1", "Button10",
    "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5",   "Button11", "Button12",  "Button13",
    "Edit5",     "Button14",  "Button15",  "Button16",    "Button17", "Edit6",     "Button18",
    "Button19",  "Button20",  "Button21",  "Edit7",       "Button22", "Button23",  "Button24",
    "Button25",  "Edit8",     "Button26",  "CheckBox6",   "Button27", "Button28",  "BitBtn1",
    "Button29",  "pal2",      "Button30",  "Button31",    "pal1",     "Button32",  "SpinButton1",
    "Button33",  "Button34",  "Button35",  "Startscreen", "Button36", "Button37",  "Button38",
    "Endscreen", "Button39",  "Button40",  "Memo1",       "Button41"};

// Names with a number run: {"Image", 1, 48} is Image1 to Image48; a run from 0 is the name alone.
struct NameRun {
    const char* stem;
    int first;
    int last;
};

const NameRun kStacking[] = {{"Green", 0, 0}, {"Red", 0, 0},   {"Image", 1, 48},
                             {"Pic", 1, 176}, {"items", 0, 0}, {"selit", 0, 0},
                             {"Enemy", 1, 4}, {"En", 1, 4},    {"Image49", 0, 0}};

QStringList Expanded(const NameRun* runs, std::size_t count) {
    QStringList names;
    for (std::size_t i = 0; i < count; ++i) {
        const NameRun& run = runs[i];
        if (run.first == 0) {
            names << QLatin1String(run.stem);
            continue;
        }
        for (int n = run.first; n <= run.last; ++n) {
            names << QLatin1String(run.stem) + QString::number(n);
        }
    }
    return names;
}

} // namespace

// Tab visits the panel's focusable controls once round, in the design order.
TEST_F(EditorWindowTest, TabVisitsTheControlsInTheDesignOrder) {
    makeWindow();
    QWidget* panel = window_->panel();
    QWidget* first = control("Button1");
    QStringList visited;
    QWidget* widget = first;
    do {
        if (widget->parentWidget() == panel && (widget->focusPolicy() & Qt::TabFocus) != 0) {
            visited << widget->objectName();
        }
        widget = widget->nextInFocusChain();
    } while (widget != first);

    QStringList expected;
    for (const char* name : kTabOrder) {
        expected << QLatin1String(name);
    }
    EXPECT_EQ(visited, expected);
}

// Every picture box lies over every other control, and the boxes lie over each other in the
// design order: the frames under the cells, the markers over them, the banner on top.
TEST_F(EditorWindowTest, PictureBoxesStackInTheDesignOrder) {
    makeWindow();
    QStringList stacking;
    bool pictureSeen = false;
    for (QObject* child : window_->panel()->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr) {
            continue;
        }
        const bool picture = qobject_cast<PictureBox*>(widget) != nullptr;
        EXPECT_TRUE(picture || !pictureSeen) << widget->objectName().toStdString();
        pictureSeen = pictureSeen || picture;
        if (picture) {
            stacking << widget->objectName();
        }
    }
    EXPECT_EQ(stacking, Expanded(kStacking, std::size(kStacking)));
}
