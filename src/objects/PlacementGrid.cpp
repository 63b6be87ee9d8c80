/*
 * Builds five position editors (item, then enemies 1..4) from one layout table, plus a Show All
 * box. A slot's field is a DocumentField bound to that slot's position text. Its step buttons and
 * its show box share handlers that take the slot number. Every marker move goes through
 * moveMarker, which records the place in the editor and then draws it, and every show or hide
 * records visibility the same way. ShowMarkers only redraws from the document's view, so it can
 * follow undo without writing anything back.
 */
#include "objects/PlacementGrid.h"

#include "document/ScreenEditor.h"
#include "objects/MarkerPixels.h"
#include "rules/PlaceRule.h"
#include "ui/Controls.h"
#include "ui/DocumentField.h"
#include "ui/ErrorGuard.h"
#include "ui/FieldHooks.h"
#include "ui/PanelContext.h"
#include "ui/PictureBox.h"
#include "ui/WindowOrder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A slot's object names, caption and tops. The left edges are shared by every slot and are set out
// below.
struct SlotLayout {
    const char* field;
    const char* down;
    const char* up;
    const char* marker;
    const char* showBox;
    const char* showCaption;
    int buttonTop;
    int fieldTop;
    int markerTop;
    QRect showBoxGeometry;
};

// The row order is the slot order: row 0 is the item and rows 1..4 are enemies 1..4.
const SlotLayout kLayout[PlacementGrid::kSlotCount] = {
    {"Edit3", "Button6", "Button7", "selit", "CheckBox1",
     QT_TRANSLATE_NOOP("PlacementGrid", "Show item"), 328, 328, 334, QRect(200, 208, 81, 17)},
    {"Edit5", "Button13", "Button14", "En1", "CheckBox2",
     QT_TRANSLATE_NOOP("PlacementGrid", "Show enemy 1"), 376, 376, 377, QRect(8, 208, 97, 17)},
    {"Edit6", "Button17", "Button18", "En2", "CheckBox3",
     QT_TRANSLATE_NOOP("PlacementGrid", "Show enemy 2"), 417, 418, 417, QRect(104, 208, 97, 17)},
    {"Edit7", "Button21", "Button22", "En3", "CheckBox4",
     QT_TRANSLATE_NOOP("PlacementGrid", "Show enemy 3"), 457, 458, 457, QRect(8, 226, 97, 17)},
    {"Edit8", "Button25", "Button26", "En4", "CheckBox5",
     QT_TRANSLATE_NOOP("PlacementGrid", "Show enemy 4"), 499, 501, 497, QRect(104, 226, 97, 17)},
};

// The columns shared by every slot: down button, field, up button, marker.
constexpr int kDownLeft = 168;
constexpr int kFieldLeft = 199;
constexpr int kUpLeft = 246;
constexpr int kMarkerLeft = 272;
constexpr int kStepButtonSize = 25;
constexpr int kMarkerSize = 16;

} // namespace

PlacementGrid::PlacementGrid(PanelContext& context) : editor_(context.editor) {
    QWidget* panel = context.panel;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SlotLayout& layout = kLayout[slot];
        Slot& controls = slots_[slot];
        controls.showBox = MakeCheckBox(panel, QString::fromLatin1(layout.showBox),
                                        tr(layout.showCaption), layout.showBoxGeometry, true);
        controls.down =
            MakeButton(panel, QString::fromLatin1(layout.down), QStringLiteral("<"),
                       QRect(kDownLeft, layout.buttonTop, kStepButtonSize, kStepButtonSize));
        // MakeNumberField hands back the field's hooks through this pointer. They are filled in
        // below, so the call must set the pointer.
        FieldHooks* hooks = nullptr;
        controls.field =
            new DocumentField(MakeNumberField(panel, QString::fromLatin1(layout.field), QString(),
                                              kFieldLeft, layout.fieldTop, context.guard, &hooks),
                              context.editor, PositionText(slot));
        controls.up =
            MakeButton(panel, QString::fromLatin1(layout.up), QStringLiteral(">"),
                       QRect(kUpLeft, layout.buttonTop, kStepButtonSize, kStepButtonSize));
        controls.marker =
            MakePictureBox(panel, QString::fromLatin1(layout.marker),
                           QRect(kMarkerLeft, layout.markerTop, kMarkerSize, kMarkerSize), true);

        // slot is captured by value, so each button's handler works on its own slot.
        connect(controls.down, &QPushButton::clicked, this,
                context.guard.wrap([this, slot] { StepDownClick(slot); }));
        connect(controls.up, &QPushButton::clicked, this,
                context.guard.wrap([this, slot] { StepUpClick(slot); }));
        connect(controls.showBox, &QCheckBox::clicked, this,
                context.guard.wrap([this, slot] { ShowBoxClick(slot); }));
        hooks->keyDown = [this, slot] { PositionKeyDown(slot); };
        hooks->mouseMove = [this, slot] { PositionMouseMove(slot); };
    }
    // Show All sits outside the table and has its own handler.
    showAll_ = MakeCheckBox(panel, QStringLiteral("CheckBox6"), tr("Show All"),
                            QRect(200, 226, 81, 17), true);
    connect(showAll_, &QCheckBox::clicked, this, context.guard.wrap([this] { CheckBox6Click(); }));
}

void PlacementGrid::PlaceMarkersAtStart() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // The start place goes through moveMarker, so the view records it as well as drawing it.
        moveMarker(slot, kTopLeftPlace);
    }
}

void PlacementGrid::SetLoadedPosition(int slot, std::uint8_t position) {
    slots_[slot].field->setNumber(position);
}

void PlacementGrid::ApplyUnsetPositionRule() {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // The field's text is compared with the decimal text of kUnsetPosition. A slot holding
        // that value gets its marker at the top-left place and its field set to 0.
        if (slots_[slot].field->text() == std::to_string(kUnsetPosition)) {
            moveMarker(slot, kTopLeftPlace);
            slots_[slot].field->setNumber(0);
        }
    }
}

void PlacementGrid::PlaceMarkerOf(int slot) {
    placeMarker(slot);
}

// A value that names no place leaves the marker where it stands.
void PlacementGrid::placeMarker(int slot) {
    // The field's number is read once and used only if it names a place.
    if (const std::int32_t place = slots_[slot].field->number(); NamesPlace(place)) {
        moveMarker(slot, place);
    }
}

void PlacementGrid::moveMarker(int slot, std::int32_t place) {
    // The editor records the place before the widget is moved, so the view matches what is drawn.
    editor_.placeMarker(slot, place);
    drawMarkerAt(slot, place);
}

void PlacementGrid::drawMarkerAt(int slot, std::int32_t place) {
    // A value that names no place falls back to MarkerPoint{}, which puts the marker at pixel 0,
    // 0.
    const MarkerPoint point = MarkerPointOf(place).value_or(MarkerPoint{});
    slots_[slot].marker->move(point.left, point.top);
}

void PlacementGrid::showMarker(int slot, bool shown) {
    editor_.showMarker(slot, shown);
    // The document's visibility is set first, then the widget follows.
    slots_[slot].marker->setVisible(shown);
}

void PlacementGrid::ShowMarkers() {
    const ScreenView& view = editor_.document().view();
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const auto at = static_cast<std::size_t>(slot);
        // Drawing uses drawMarkerAt and not moveMarker, so nothing is written back to the editor.
        drawMarkerAt(slot, view.markerPlaces[at]);
        slots_[slot].marker->setVisible(view.markersShown[at]);
        // setChecked does not emit QCheckBox::clicked, so ShowBoxClick does not run during a
        // redraw.
        slots_[slot].showBox->setChecked(view.markersShown[at]);
    }
    showAll_->setChecked(view.allMarkersShown);
}

// At a bound the marker stays, even where it disagrees with the field.
void PlacementGrid::StepDownClick(int slot) {
    stepSlot(slot, StepDirection::Down);
}

void PlacementGrid::StepUpClick(int slot) {
    stepSlot(slot, StepDirection::Up);
}

void PlacementGrid::stepSlot(int slot, StepDirection direction) {
    const ScreenEditor::Gesture step(editor_, "step a position");
    // The marker follows only when step reports a change. At a bound nothing moves, and
    // placeMarker also skips values that name no place.
    if (slots_[slot].field->step(kPositionField, direction)) {
        placeMarker(slot);
    }
}

void PlacementGrid::PositionKeyDown(int slot) {
    // Clamping on a key or mouse event changes the field's text only. The marker stays where it is
    // until a step button moves it.
    slots_[slot].field->clamp(kPositionField, FieldEvent::KeyDown);
}

void PlacementGrid::PositionMouseMove(int slot) {
    slots_[slot].field->clamp(kPositionField, FieldEvent::MouseMove);
}

void PlacementGrid::ShowBoxClick(int slot) {
    const ScreenEditor::Gesture show(editor_, "show a marker");
    // The handler runs on clicked, so the box's state is already the one the user chose.
    showMarker(slot, slots_[slot].showBox->isChecked());
}

void PlacementGrid::CheckBox6Click() {
    const ScreenEditor::Gesture show(editor_, "show every marker");
    const bool shown = showAll_->isChecked();
    // The editor records Show All before each slot records its own visibility, all within one
    // gesture. The slot boxes are then ticked to match.
    editor_.showAllMarkers(shown);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        showMarker(slot, shown);
    }
    for (const Slot& controls : slots_) {
        controls.showBox->setChecked(shown);
    }
}

void PlacementGrid::reportWindowOrder(WindowOrder& order) const {
    // Each slot's "<", field and ">" take three tab numbers in a row from the first.
    constexpr int kStepTab[kSlotCount] = {7, 20, 25, 30, 35};
    // The show boxes take tab stops 12 and 14..17, and Show All takes 38. For slot 1 the step row
    // is 20, 21, 22.
    constexpr int kShowBoxTab[kSlotCount] = {12, 14, 15, 16, 17};
    constexpr int kCheckBox6Tab = 38;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Slot& controls = slots_[slot];
        order.addTabStop(kStepTab[slot], controls.down);
        order.addTabStop(kStepTab[slot] + 1, controls.field->widget());
        order.addTabStop(kStepTab[slot] + 2, controls.up);
        order.addTabStop(kShowBoxTab[slot], controls.showBox);
        // The item marker takes index 0 of its own layer. Enemy markers take their slot number,
        // 1..4, in the enemy marker layer.
        if (slot == kItemSlot) {
            order.addPicture(WindowOrder::Layer::ItemMarker, 0, controls.marker);
        } else {
            order.addPicture(WindowOrder::Layer::EnemyMarkers, slot, controls.marker);
        }
    }
    order.addTabStop(kCheckBox6Tab, showAll_);
}
