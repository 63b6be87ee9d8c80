// The item of the screen: its id, its name, its picture and the id buttons. The buttons step a
// picker index of their own and take the id from it, so a loaded id and the picker stay
// independent until a button is pressed. Both live in the document.
#pragma once

#include <QObject>
#include <cstdint>

struct PanelContext;
class PictureBox;
class FittedLabel;
class QPushButton;
class ScreenEditor;
class WindowOrder;

class ItemSlot : public QObject {
    Q_OBJECT

public:
    // The marker belongs to the placement grid; this slot only gives it its picture.
    ItemSlot(PanelContext& context, PictureBox* marker);

    void ShowStartupPictures();
    void SetLoadedId(std::uint8_t itemId);
    void ShowPicturesAndName();
    bool AllowsSaving() const;
    PictureBox* picture() const { return picture_; }

    // The pictures of the document's item id and the name its view names.
    void ShowItem();

    void Button8Click();
    void Button9Click();

private:
    // The name of a picker index 0..11 in the interface language.
    QString ItemName(int itemId) const;
    // The item is named so in the document and the label.
    void ShowName(int itemId);
    void showName(int itemId);
    // Id buttons: the picture, name and id of the stepped picker index.
    void ShowPickedItem(std::int32_t pickerIndex);

    ScreenEditor& editor_;
    PictureBox* marker_;
    FittedLabel* nameLabel_;
    PictureBox* picture_;

public:
    void reportWindowOrder(WindowOrder& order) const;

private:
    QPushButton* previousItemButton_ = nullptr;
    QPushButton* nextItemButton_ = nullptr;
};
