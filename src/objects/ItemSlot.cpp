/*
 * Shows the screen's item as a name label, a picture box and the placement grid's marker, and lets
 * the "<<<" and ">>>" buttons choose it. The item id and a separate picker index both live in the
 * editor's document. The arrows step the picker and then copy it into the id. Loading sets the id
 * and moves the picker only for named ids. Display methods either record the name in the document
 * (ShowName) or only repaint from what the document's view already holds (showName, ShowItem).
 */
#include "objects/ItemSlot.h"

#include "document/ScreenEditor.h"
#include "rom/HexText.h"
#include "rom/PicturePaths.h"
#include "rules/ItemIdRule.h"
#include "rules/ItemNames.h"
#include "ui/Controls.h"
#include "ui/ErrorGuard.h"
#include "ui/FittedLabel.h"
#include "ui/HexFieldText.h"
#include "ui/PanelContext.h"
#include "ui/PictureBox.h"
#include "ui/WindowOrder.h"

#include <QCoreApplication>
#include <QPushButton>

namespace {

// ItemPicturePath takes the id as hex text, so the id is converted to std::string and the path
// back to QString.
QString ItemPicture(const QString& hexId) {
    return QString::fromStdString(ItemPicturePath(hexId.toStdString()));
}

} // namespace

// The buttons are connected through the guard's wrap, so each click handler runs inside the error
// guard.
ItemSlot::ItemSlot(PanelContext& context, PictureBox* marker)
    : editor_(context.editor), marker_(marker) {
    QWidget* panel = context.panel;
    nameLabel_ =
        new FittedLabel(MakeLabel(panel, QStringLiteral("Label3"), tr("Item: None"), 8, 310));
    MakeLabel(panel, QStringLiteral("Label2"), tr("Item destination"), 184, 310);
    previousItemButton_ =
        MakeButton(panel, QStringLiteral("Button8"), QStringLiteral("<<<"), QRect(8, 328, 57, 25));
    picture_ = MakePictureBox(panel, QStringLiteral("items"), QRect(69, 325, 32, 32), true);
    nextItemButton_ = MakeButton(panel, QStringLiteral("Button9"), QStringLiteral(">>>"),
                                 QRect(104, 328, 59, 25));

    connect(previousItemButton_, &QPushButton::clicked, this,
            context.guard.wrap([this] { Button8Click(); }));
    connect(nextItemButton_, &QPushButton::clicked, this,
            context.guard.wrap([this] { Button9Click(); }));
}

void ItemSlot::ShowStartupPictures() {
    // Item 0 fills both boxes and the picker starts at 0, so the first arrow press steps from item
    // 0.
    picture_->loadPicture(ItemPicture(QStringLiteral("0")));
    editor_.setItemPickerIndex(0);
    marker_->loadPicture(ItemPicture(QStringLiteral("0")));
}

// The arrows step on from the item shown when it is one they can pick.
void ItemSlot::SetLoadedId(std::uint8_t itemId) {
    editor_.setItemId(itemId);
    // An id past kLastNamedItem leaves the picker where it stood, so ">>>" then steps from the
    // earlier index and not from the loaded id.
    if (itemId <= kLastNamedItem) {
        editor_.setItemPickerIndex(itemId);
    }
}

void ItemSlot::ShowPicturesAndName() {
    const QString hexId = HexText(editor_.document().itemId());
    marker_->loadPicture(ItemPicture(hexId));
    picture_->loadPicture(ItemPicture(hexId));
    // Only an id whose hex text matches a named item's gets a name. Any other id loads its
    // pictures but leaves the label and the document's name as they were.
    for (int itemId = 0; itemId <= kLastNamedItem; ++itemId) {
        if (hexId == HexText(itemId)) {
            ShowName(itemId);
            return;
        }
    }
}

void ItemSlot::ShowItem() {
    const ScreenDocument& document = editor_.document();
    const QString hexId = HexText(document.itemId());
    marker_->loadPicture(ItemPicture(hexId));
    picture_->loadPicture(ItemPicture(hexId));
    // The name comes from the view and not from the id, so a screen put back by undo shows the
    // name it had.
    showName(document.view().itemName);
}

bool ItemSlot::AllowsSaving() const {
    return ItemIdAllowsSaving(editor_.document().itemId());
}

void ItemSlot::Button8Click() {
    const ScreenEditor::Gesture step(editor_, "previous item");
    std::int32_t index = editor_.document().itemPickerIndex();
    // At index 0 the picker stays at 0, but ShowPickedItem still runs. Pressing "<<<" on the first
    // item therefore turns a loaded unnamed id into item 0.
    if (index > 0) {
        --index;
        editor_.setItemPickerIndex(index);
    }
    ShowPickedItem(index);
}

void ItemSlot::Button9Click() {
    const ScreenEditor::Gesture step(editor_, "next item");
    std::int32_t index = editor_.document().itemPickerIndex();
    // At kLastNamedItem the index stays put, and the id is still set to it below.
    if (index < kLastNamedItem) {
        ++index;
        editor_.setItemPickerIndex(index);
    }
    ShowPickedItem(index);
}

void ItemSlot::ShowPickedItem(std::int32_t pickerIndex) {
    picture_->loadPicture(ItemPicture(HexText(pickerIndex)));
    marker_->loadPicture(ItemPicture(HexText(pickerIndex)));
    // Pictures load for any index, but the name and the id change only inside the named range.
    // After any arrow press the id therefore equals the picker index.
    if (pickerIndex >= 0 && pickerIndex <= kLastNamedItem) {
        ShowName(pickerIndex);
        editor_.setItemId(static_cast<std::uint8_t>(pickerIndex));
    }
}

// The label sizes itself to the name, as it did to its design text.
void ItemSlot::ShowName(int itemId) {
    // The name is recorded in the document's view first, then drawn. showName draws only.
    editor_.nameItem(itemId);
    showName(itemId);
}

void ItemSlot::showName(int itemId) {
    nameLabel_->show(ItemName(itemId));
}

// The core keeps the English names for every program; the translation is keyed on them.
QString ItemSlot::ItemName(int itemId) const {
    // An id ItemName has no name for falls back to an empty name.
    const std::string name(::ItemName(itemId).value_or(std::string_view()));
    return QCoreApplication::translate("ItemSlot", name.c_str());
}

void ItemSlot::reportWindowOrder(WindowOrder& order) const {
    // The two arrow buttons take tab stops 10 and 11, and the picture takes slot 0 of the item
    // picture layer.
    constexpr int kButton8Tab = 10;
    constexpr int kButton9Tab = 11;
    order.addTabStop(kButton8Tab, previousItemButton_);
    order.addTabStop(kButton9Tab, nextItemButton_);
    order.addPicture(WindowOrder::Layer::ItemPicture, 0, picture_);
}
