/*
 * Keeps the colour sets of the menu designs and passes a designer's current colours on to the
 * components linked to it. Each set is one column of a table of member pointers, read into a
 * TMenuColors by ColumnColors. A TVLMMenuDesigner owns a list of change subscriptions and calls
 * each of them, then its own OnChange, when SetMenuColors or a design replaces its colours.
 * TMenuDesignerLink, held by a component, adds one subscription to the designer it is given, hands
 * over the colours at once and on every change, and drops the subscription when it switches
 * designer or is destroyed.
 */
#include "ui/controls/VLMMenuDesigner.h"

#include <algorithm>

namespace {

// One row per colour: the seven designs in TMenuDesign order, then the start values of a main
// menu and of a tool bar (zero where the component does not use the colour).
struct TColorRow {
    // The TMenuColors member that this row fills; ColumnColors writes through it.
    QColor TMenuColors::*Field;
    unsigned Values[9];
};

// Values are read as QRgb, so each is written as 0xRRGGBB with no alpha byte.
const TColorRow ColorTable[] = {
    {&TMenuColors::GutterColor,
     {0xEFEFEF, 0xDDE2E5, 0xDEDAC7, 0xEFEFEF, 0xF1F1F1, 0xF1F1F1, 0xF1F1F1, 0xEFEFEF, 0x000000}},
    {&TMenuColors::LineColor,
     {0xC6C7C6, 0xC6C7C6, 0x668E74, 0xC6C7C6, 0xDADADA, 0xDADADA, 0xD5D5D5, 0xC6C7C6, 0xC6C7C6}},
    {&TMenuColors::ItemBackColor,
     {0xFFFBFF, 0xEFF1F0, 0xEBE9E2, 0xFFFBFF, 0xFFFBFF, 0xFFFBFF, 0xF1F1F1, 0xFFFBFF, 0x000000}},
    {&TMenuColors::ItemFontColor,
     {0x00156E, 0x000002, 0x000000, 0x00156E, 0x000000, 0x000000, 0x2B2B2B, 0x00156E, 0x00156E}},
    {&TMenuColors::ItemHintColor,
     {0x4C4D4F, 0x6B6C6E, 0x494841, 0x282828, 0x646464, 0x646464, 0x5E5E5E, 0x4C4D4F, 0x4C4D4F}},
    {&TMenuColors::ItemFontDisabled,
     {0x8D8D8D, 0x808183, 0x808080, 0x8D8D8D, 0x8D8D8D, 0x8D8D8D, 0xD5D5D5, 0x8D8D8D, 0x8D8D8D}},
    {&TMenuColors::ItemHoverColor1,
     {0xFFFDE8, 0xEBECEE, 0xDBEBE2, 0xC0DCF3, 0xDADADA, 0xD5E1F0, 0xFECB6F, 0xFFFDE8, 0xFFFDE8}},
    {&TMenuColors::ItemHoverColor2,
     {0xFFE395, 0xD5DADD, 0xC2DFCE, 0xC0DCF3, 0xDADADA, 0xD5E1F0, 0xFECB6F, 0xFFE395, 0xFFE395}},
    {&TMenuColors::ItemHoverColor3,
     {0xFFD84C, 0xC0C7CF, 0xBADBC8, 0xC0DCF3, 0xDADADA, 0xD5E1F0, 0xFECB6F, 0xFFD84C, 0xFFD84C}},
    {&TMenuColors::ItemHoverColor4,
     {0xFFE69D, 0xDADFE2, 0xD2E7DB, 0xC0DCF3, 0xDADADA, 0xD5E1F0, 0xFECB6F, 0xFFE69D, 0xFFE69D}},
    {&TMenuColors::ItemHoverFrame,
     {0xCEBB89, 0x959796, 0x668E74, 0xC0DCF3, 0xDADADA, 0xD5E1F0, 0xFECB6F, 0xCEBB89, 0xCEBB89}},
    {&TMenuColors::ItemDownColor1,
     {0xFBB172, 0xBDC6CD, 0xDEDAC7, 0x91C9F7, 0xCDCDCD, 0xBFD2E8, 0xFFA500, 0xFFFDE8, 0xFBB172}},
    {&TMenuColors::ItemDownColor2,
     {0xEC8540, 0xA2AEB9, 0xDEDAC7, 0x91C9F7, 0xCDCDCD, 0xBFD2E8, 0xFFA500, 0xFFE395, 0xEC8540}},
    {&TMenuColors::ItemDownColor3,
     {0xE15A0B, 0x8F9CA9, 0xDEDAC7, 0x91C9F7, 0xCDCDCD, 0xBFD2E8, 0xFFA500, 0xFFD84C, 0xE15A0B}},
    {&TMenuColors::ItemDownColor4,
     {0xFC9F4C, 0xBFC7CE, 0xDEDAC7, 0x91C9F7, 0xCDCDCD, 0xBFD2E8, 0xFFA500, 0xFFE69D, 0xFC9F4C}},
    {&TMenuColors::ItemDownFrame,
     {0x7A6544, 0x7C8A96, 0x668E74, 0x91C9F7, 0xCDCDCD, 0xBFD2E8, 0xFFA500, 0xCEBB89, 0x7A6544}},
    {&TMenuColors::MenuBackColor,
     {0xBAD0EB, 0x464646, 0xEBE9E2, 0xDFE9F5, 0xFFFFFF, 0xFFFFFF, 0xF1F1F1, 0xBFDBFF, 0x000000}},
    {&TMenuColors::MenuFontColor,
     {0x00156E, 0xFFFFFF, 0x000000, 0x00156E, 0x000000, 0x000000, 0x2B2B2B, 0x00156E, 0x000000}},
    {&TMenuColors::MenuHoverFontColor,
     {0x00156E, 0x000002, 0x000000, 0x0A0A0A, 0x000000, 0x000000, 0x2B2B2B, 0x00156E, 0x000000}},
    {&TMenuColors::MenuFrameColor,
     {0x868686, 0x464646, 0x668E74, 0x868686, 0xDADADA, 0xDADADA, 0xD5D5D5, 0x868686, 0x000000}},
    {&TMenuColors::MenuHoverColor1,
     {0xFFF4C8, 0xF5F6F8, 0xE6E2D2, 0xC0DCF3, 0xDADADA, 0xD5E1F0, 0xF1F1F1, 0xFFF4C8, 0x000000}},
    {&TMenuColors::MenuHoverColor2,
     {0xFFDC79, 0xCDD0D5, 0xCBC4A5, 0xC0DCF3, 0xDADADA, 0xD5E1F0, 0xF1F1F1, 0xFFDC79, 0x000000}},
    {&TMenuColors::MenuHoverFrame,
     {0xFFBD69, 0x77787A, 0x668E74, 0xC0DCF3, 0xDADADA, 0xD5E1F0, 0xF1F1F1, 0xFFBD69, 0x000000}},
    {&TMenuColors::ToolBarBackColor,
     {0xDFE9F5, 0xDDE2E5, 0xEBE9E2, 0xDFE9F5, 0xF1F1F1, 0xF1F1F1, 0xF1F1F1, 0x000000, 0xBFDBFF}},
    {&TMenuColors::ToolBarFrame,
     {0x7EA2CE, 0x9FA9AF, 0x668E74, 0x7EA2CE, 0xCDCDCD, 0xBFD2E8, 0x2B2B2B, 0x000000, 0x6AAEDE}},
    {&TMenuColors::CheckedFrame,
     {0xF29536, 0x808090, 0x668E74, 0x7EA2CE, 0xCDCDCD, 0xBFD2E8, 0x2B2B2B, 0xF29536, 0x000000}},
    {&TMenuColors::CheckedColor,
     {0xFDE999, 0xDFDFE3, 0xDEDAC7, 0xDFE9F5, 0xF1F1F1, 0xF1F1F1, 0xF1F1F1, 0xFDE999, 0x000000}},
    {&TMenuColors::CheckedArrow,
     {0x30337A, 0x404051, 0x000000, 0x00156E, 0x333333, 0x333333, 0x2B2B2B, 0x30337A, 0x000000}},
};

TMenuColors ColumnColors(int column) {
    TMenuColors colors;
    for (const TColorRow &row : ColorTable)
        colors.*row.Field = QColor::fromRgb(QRgb(row.Values[column]));
    return colors;
}

} // namespace

TMenuColors DesignColors(TMenuDesign design) {
    // The design's numeric value is used as the column, so only values 0 to 6 pick a design's own
    // colours.
    return ColumnColors(int(design));
}
TMenuColors MainMenuStartColors() {
    // Columns 7 and 8 give the components their first colours, before any designer is linked.
    return ColumnColors(7);
}
TMenuColors ToolBarStartColors() {
    return ColumnColors(8);
}

TVLMMenuDesigner::TVLMMenuDesigner(QObject *parent) : QObject(parent) {
    SetBlueColors();
}

void TVLMMenuDesigner::SetMenuDesign(TMenuDesign value) {
    // The design is stored first; then its colours replace the current ones and the subscribers
    // are told.
    FMenuDesign = value;
    ApplyDesign(value);
}

void TVLMMenuDesigner::SetMenuColors(const TMenuColors &colors) {
    // Subscribers are told even when the new colours equal the old ones.
    FMenuColors = colors;
    Notify();
}

void TVLMMenuDesigner::ApplyDesign(TMenuDesign design) {
    FMenuColors = DesignColors(design);
    Notify();
}

void TVLMMenuDesigner::AddChangeEvent(TEventChange *AEventChange) {
    // The list takes ownership of the subscription; a null pointer is ignored.
    if (AEventChange)
        FEvents.emplace_back(AEventChange);
}

void TVLMMenuDesigner::DeleteChangeEvent(TEventChange *AEventChange) {
    // Erasing frees the subscription, so the caller's pointer dangles afterwards. A pointer that
    // is not in the list changes nothing.
    std::erase_if(FEvents,
                  [AEventChange](const auto &event) { return event.get() == AEventChange; });
}

void TVLMMenuDesigner::Notify() {
    // A handler may unlink its component; walk a copy of the list as it stood.
    std::vector<TEventChange *> events;
    // Raw pointers are copied because a handler may erase, and so free, any subscription, its own
    // or another, while the walk runs.
    for (const auto &event : FEvents)
        events.push_back(event.get());
    for (TEventChange *event : events) {
        // Each pointer is checked against the live list before it is called, so one freed by an
        // earlier handler is never called.
        const bool alive = std::any_of(FEvents.begin(), FEvents.end(),
                                       [event](const auto &e) { return e.get() == event; });
        if (alive && event->OnChange)
            event->OnChange(this);
    }
    // The designer's own handler runs last, after every subscriber.
    if (OnChange)
        OnChange(this);
}

TMenuDesignerLink::TMenuDesignerLink(std::function<void(const TMenuColors &)> aTake)
    : FTake(std::move(aTake)) {}

TMenuDesignerLink::~TMenuDesignerLink() {
    // Unlinking removes the subscription, whose handler captures this link, before the link is
    // freed.
    SetDesigner(nullptr);
}

void TMenuDesignerLink::SetDesigner(TVLMMenuDesigner *designer) {
    // Linking the same designer again does nothing, so no second subscription is added.
    if (designer == FDesigner)
        return;
    // A subscription belongs to one designer at a time: leave the old one first.
    if (FDesigner) {
        QObject::disconnect(FDestroyed);
        FDesigner->DeleteChangeEvent(FEventChange);
        FEventChange = nullptr;
        FDesigner = nullptr;
    }
    if (!designer)
        return;
    FDesigner = designer;
    // Once added, the subscription is owned by the designer; the link keeps only a raw pointer so
    // it can find it again.
    FEventChange = new TEventChange;
    FEventChange->OnChange = [this](TVLMMenuDesigner *sender) {
        if (sender)
            FTake(sender->MenuColors());
    };
    designer->AddChangeEvent(FEventChange);
    // A designer that goes first frees the subscription itself; only forget it here.
    FDestroyed = QObject::connect(designer, &QObject::destroyed, [this] {
        FDesigner = nullptr;
        FEventChange = nullptr;
    });
    // The current colours are handed over at once, so the component shows its designer's colours
    // without waiting for a change.
    FTake(designer->MenuColors());
}
