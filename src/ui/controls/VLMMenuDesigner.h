#pragma once

#include <QColor>
#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// The 28 colours of a menu theme. Plain values: changing one field notifies nobody.
struct TMenuColors {
    QColor GutterColor;
    QColor LineColor;
    QColor ItemBackColor;
    QColor ItemFontColor;
    QColor ItemHintColor;
    QColor ItemFontDisabled;
    QColor ItemHoverColor1;
    QColor ItemHoverColor2;
    QColor ItemHoverColor3;
    QColor ItemHoverColor4;
    QColor ItemHoverFrame;
    QColor ItemDownColor1;
    QColor ItemDownColor2;
    QColor ItemDownColor3;
    QColor ItemDownColor4;
    QColor ItemDownFrame;
    QColor MenuBackColor;
    QColor MenuFontColor;
    QColor MenuHoverFontColor;
    QColor MenuFrameColor;
    QColor MenuHoverColor1;
    QColor MenuHoverColor2;
    QColor MenuHoverFrame;
    QColor ToolBarBackColor;
    QColor ToolBarFrame;
    QColor CheckedFrame;
    QColor CheckedColor;
    QColor CheckedArrow;

    bool operator==(const TMenuColors &) const = default;
};

enum TMenuDesign { mdBLUE, mdSILVER, mdSAND, mdFLAT, mdMODERN, mdOFFICE, mdWINDOWS10 };

// The colour set of a named design.
TMenuColors DesignColors(TMenuDesign design);
// The colours a main menu and a tool bar hold before they are linked to a designer; the colours
// neither of them uses stay unset.
TMenuColors MainMenuStartColors();
TMenuColors ToolBarStartColors();

class TVLMMenuDesigner;

// One subscription to a designer's changes.
class TEventChange {
public:
    std::function<void(TVLMMenuDesigner *)> OnChange;
};

// Holds the colour set that menus and tool bars are drawn in and tells its subscribers when
// the whole set changes.
class TVLMMenuDesigner : public QObject {
    Q_OBJECT
public:
    explicit TVLMMenuDesigner(QObject *parent = nullptr);

    TMenuDesign MenuDesign() const { return FMenuDesign; }
    // Stores the design and applies its colours.
    void SetMenuDesign(TMenuDesign value);

    // The colours; a change field by field notifies nobody.
    TMenuColors &MenuColors() { return FMenuColors; }
    const TMenuColors &MenuColors() const { return FMenuColors; }
    // Copies all 28 colours, then notifies.
    void SetMenuColors(const TMenuColors &colors);

    void SetBlueColors() { ApplyDesign(mdBLUE); }
    void SetSilverColors() { ApplyDesign(mdSILVER); }
    void SetSandColors() { ApplyDesign(mdSAND); }
    void SetFlatColors() { ApplyDesign(mdFLAT); }
    void SetModernColors() { ApplyDesign(mdMODERN); }
    void SetOfficeColors() { ApplyDesign(mdOFFICE); }
    void SetWindows10Colors() { ApplyDesign(mdWINDOWS10); }

    // The designer takes the subscription over; a null one is ignored.
    void AddChangeEvent(TEventChange *AEventChange);
    // Removes the subscription and frees it.
    void DeleteChangeEvent(TEventChange *AEventChange);

    // Calls every subscription in the order they came, then OnChange.
    void Notify();

    std::function<void(TVLMMenuDesigner *)> OnChange;

private:
    void ApplyDesign(TMenuDesign design);

    TMenuDesign FMenuDesign = mdBLUE;
    TMenuColors FMenuColors;
    std::vector<std::unique_ptr<TEventChange>> FEvents;
};

// The part a menu or tool bar shares: a link to a designer, held by a subscription that copies
// the designer's colours through Take whenever they change.
class TMenuDesignerLink {
public:
    explicit TMenuDesignerLink(std::function<void(const TMenuColors &)> aTake);
    ~TMenuDesignerLink();
    TMenuDesignerLink(const TMenuDesignerLink &) = delete;
    TMenuDesignerLink &operator=(const TMenuDesignerLink &) = delete;

    TVLMMenuDesigner *Designer() const { return FDesigner; }
    // Links to the designer and copies its colours at once; nullptr unlinks.
    void SetDesigner(TVLMMenuDesigner *designer);

private:
    std::function<void(const TMenuColors &)> FTake;
    TVLMMenuDesigner *FDesigner = nullptr;
    TEventChange *FEventChange = nullptr; // owned by the designer while linked
    QMetaObject::Connection FDestroyed;
};
