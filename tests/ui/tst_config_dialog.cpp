/*
 * Drives the settings dialog TDLG_Config through its child widgets, which it finds by object name,
 * and checks both what the dialog shows and what GetSettings() answers. Every test builds the
 * dialog from the shared Given settings. init() resets those before each test, so five of the six
 * check boxes start ticked and the auto-size box does not. The helpers read and write the six
 * settings through member pointers, so one table ties each check box name to its field in both
 * directions. The closing tests run the dialog modally and close it from a callback handed over
 * beforehand, because exec() does not return until the dialog is closed.
 */
#include "TestSupport.h"

#include "core/session/Unit_Var.h"
#include "ui/platform/HelpViewer.h"
#include "ui/settings/Unit_DLG_Config.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>

using TestSupport::AnswerNextDialog;
using TestSupport::TBoxRecorder;

namespace {

// Each check box of the dialog with the setting it edits.
struct TBoxSetting {
    const char *Name;
    // Pointer to the bool member this box edits; it is applied with .* to a TConfigSettings value,
    // as in Given.*Setting.
    bool TConfigSettings::*Setting;
};

// The six entries cover every check box of the dialog. BoxesTicked and BoxSettingsTicked both walk
// them in this order, so their lists compare equal only when the same boxes are set.
const TBoxSetting BoxSettings[] = {
    {"CheckBox_DrawModsColor", &TConfigSettings::ModsColor}, {"CheckBox_DrawSumColors", &TConfigSettings::SumColors},
    {"CheckBox_ShowCommentCol", &TConfigSettings::CommentCol}, {"CheckBox_ColumsAutoSize", &TConfigSettings::AutoSize},
    {"CheckBox_PrintHeader", &TConfigSettings::PrintHeader}, {"CheckBox_PrintDate", &TConfigSettings::PrintDate},
};

// The settings the dialog of a test is given.
TConfigSettings Given;

// Sets all six check box settings of Given to the same value and leaves LimitCount as it is.
void SetAllBoxSettings(bool value)
{
    for (const TBoxSetting &box : BoxSettings)
        Given.*box.Setting = value;
}

// Names of the boxes whose setting is true, in table order; an empty list means all six are false.
QStringList BoxSettingsTicked(const TConfigSettings &settings)
{
    QStringList ticked;
    for (const TBoxSetting &box : BoxSettings) {
        if (settings.*box.Setting)
            ticked.append(QLatin1String(box.Name));
    }
    return ticked;
}

// Gives the same list as BoxSettingsTicked, but read from the check boxes themselves, so a test
// can compare what the dialog shows with what it answers. Every name in the table must match a
// QCheckBox of the dialog.
QStringList BoxesTicked(const QWidget &dialog)
{
    QStringList ticked;
    for (const TBoxSetting &box : BoxSettings) {
        if (dialog.findChild<QCheckBox *>(box.Name)->isChecked())
            ticked.append(QLatin1String(box.Name));
    }
    return ticked;
}

// Stops the whole run with qFatal when no child of that type and name exists, so no test ever goes
// on with a null control.
template <typename T>
T *Child(const QWidget *dialog, const char *name)
{
    T *child = dialog->findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("control %s not found", name);
    return child;
}

// Clicks through a real mouse event, so the button reacts as it would for a user. Any
// QAbstractButton works here, check boxes as well as push buttons.
void Click(const QWidget *dialog, const char *name)
{
    QTest::mouseClick(Child<QAbstractButton>(dialog, name), Qt::LeftButton);
}

// Changes every control of the dialog away from its current value.
void ChangeEverything(const QWidget *dialog)
{
    for (const TBoxSetting &box : BoxSettings)
        Click(dialog, box.Name);
    auto *combo = Child<QComboBox>(dialog, "ComboBox_RowsLimitCount");
    // Moves four entries on and wraps around. With nine entries and 5000 selected (index 4), (4 +
    // 4) % 9 lands on index 8, which is 9000, the value the closing test expects after OK.
    combo->setCurrentIndex((combo->currentIndex() + 4) % combo->count());
}

} // namespace

class Test_config_dialog : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Starts from default settings each time, because tests change Given and it outlives them.
        // Afterwards five boxes are ticked and ColumsAutoSize is not.
        Given = TConfigSettings();
        SetAllBoxSettings(true);
        Given.AutoSize = false;
    }

    // Each check box shows its own setting and OK answers it there and nowhere else.
    void checkBoxEditsItsSetting_data()
    {
        // One row per table entry, named after its check box and carrying its index.
        QTest::addColumn<int>("box");
        for (int i = 0; i < int(std::size(BoxSettings)); ++i)
            QTest::newRow(BoxSettings[i].Name) << i;
    }

    void checkBoxEditsItsSetting()
    {
        QFETCH(int, box);
        const QString name = QLatin1String(BoxSettings[box].Name);
        // Only the box under test is set, so the dialog must show exactly that one box ticked.
        SetAllBoxSettings(false);
        Given.*BoxSettings[box].Setting = true;
        TDLG_Config dialog(nullptr, Given);
        QCOMPARE(BoxesTicked(dialog), QStringList{name});

        // Unticking the box does not yet change GetSettings(): the answer still lists the box
        // until OK is clicked, so the settings are taken from the controls only on accepting.
        Click(&dialog, BoxSettings[box].Name);
        QCOMPARE(BoxSettingsTicked(dialog.GetSettings()), QStringList{name});
        Click(&dialog, "Button_OK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // After OK the box's setting is false and the other five stayed false, so the click
        // reached no other setting.
        QCOMPARE(BoxSettingsTicked(dialog.GetSettings()), QStringList());
    }

    // The list shows the thousand at or below the limit; OK answers the entry's thousand.
    void limitEntry_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("stored");
        QTest::newRow("1000") << 1000 << "1000" << 1000;
        QTest::newRow("2500 from the file") << 2500 << "2000" << 2000;
        QTest::newRow("5000") << 5000 << "5000" << 5000;
        QTest::newRow("8999") << 8999 << "8000" << 8000;
        QTest::newRow("9000") << 9000 << "9000" << 9000;
        // Limits outside the list are clamped: 500 shows the first entry, 1000, and 12000 shows
        // the last, 9000. In every row the stored value equals the shown entry, not the given
        // limit.
        QTest::newRow("below the list") << 500 << "1000" << 1000;
        QTest::newRow("above the list") << 12000 << "9000" << 9000;
    }

    void limitEntry()
    {
        QFETCH(int, limit);
        QFETCH(QString, shown);
        QFETCH(int, stored);
        Given.LimitCount = limit;
        TDLG_Config dialog(nullptr, Given);
        auto *combo = Child<QComboBox>(&dialog, "ComboBox_RowsLimitCount");
        QCOMPARE(combo->currentText(), shown);
        Click(&dialog, "Button_OK");
        QCOMPARE(dialog.GetSettings().LimitCount, stored);
    }

    void limitEntryChosen()
    {
        TDLG_Config dialog(nullptr, Given);
        auto *combo = Child<QComboBox>(&dialog, "ComboBox_RowsLimitCount");
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items.append(combo->itemText(i));
        // Nine entries in steps of a thousand; a visible-item limit of 12 lets the open list show
        // all nine at once.
        QCOMPARE(items, QString("1000 2000 3000 4000 5000 6000 7000 8000 9000").split(' '));
        QCOMPARE(combo->maxVisibleItems(), 12);
        // The entry is chosen through setCurrentIndex rather than by typing, and OK must store
        // that entry's number.
        combo->setCurrentIndex(combo->findText("7000"));
        Click(&dialog, "Button_OK");
        QCOMPARE(dialog.GetSettings().LimitCount, 7000);
    }

    // OK, Cancel and Escape on the modal dialog, after every control was changed.
    void closing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << "OK" << int(QDialog::Accepted);
        QTest::newRow("Abbrechen") << "Abbrechen" << int(QDialog::Rejected);
        QTest::newRow("Escape") << "Escape" << int(QDialog::Rejected);
    }

    void closing()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        TBoxRecorder boxes;
        TDLG_Config dialog(nullptr, Given);
        // The callback acts on the dialog shown by exec() below. It changes every control first,
        // so each way of closing is tested against a dialog that differs from Given.
        AnswerNextDialog<TDLG_Config>([how](TDLG_Config *shown) {
            ChangeEverything(shown);
            // Any value of how other than OK and Abbrechen falls through to Escape, which goes to
            // the focused control or, when nothing has focus, to the dialog.
            if (how == "OK")
                Click(shown, "Button_OK");
            else if (how == "Abbrechen")
                Click(shown, "Button_Cancel");
            else
                QTest::keyClick(shown->focusWidget() ? shown->focusWidget() : shown, Qt::Key_Escape);
        });
        QCOMPARE(dialog.exec(), result);
        const TConfigSettings answer = dialog.GetSettings();
        // After OK the toggling in ChangeEverything shows: the five ticked boxes are cleared,
        // ColumsAutoSize is set and the limit has moved from 5000 to 9000. On Cancel or Escape the
        // answer is still Given: five boxes, auto size off and 5000.
        if (result == QDialog::Accepted) {
            QCOMPARE(BoxSettingsTicked(answer), QStringList{"CheckBox_ColumsAutoSize"});
            QCOMPARE(answer.LimitCount, 9000);
        } else {
            QCOMPARE(BoxSettingsTicked(answer).size(), 5);
            QCOMPARE(answer.AutoSize, false);
            QCOMPARE(answer.LimitCount, 5000);
        }
        // The dialog answers; storing the settings is its caller's part.
        QCOMPARE(BoxSettingsTicked(Var().Config()).size(), 5);
        QVERIFY(boxes.AllAsExpected());
    }

    // The print date comes before the print header, although it stands below it.
    void tabOrder()
    {
        // Eleven names for ten Tab presses. The first is the control focused when the dialog
        // opens, and the last shows that Tab wraps from Help back to the first check box.
        const QStringList expected{"CheckBox_DrawModsColor", "CheckBox_DrawSumColors", "CheckBox_ShowCommentCol",
                                   "CheckBox_ColumsAutoSize", "ComboBox_RowsLimitCount", "CheckBox_PrintDate",
                                   "CheckBox_PrintHeader", "Button_OK", "Button_Cancel", "Button_Help",
                                   "CheckBox_DrawModsColor"};
        TDLG_Config dialog(nullptr, Given);
        dialog.show();
        // Focus only lands in the dialog once its window is active; without this wait,
        // focusWidget() could be null or belong to another window.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // A missing initial focus is recorded as an empty name, so the comparison fails instead of
        // reading through a null pointer.
        QStringList visited{QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()};
        for (int i = 1; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(visited, expected);
    }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Label1") << "Label1" << QRect(16, 17, -1, -1);
        QTest::newRow("CheckBox_DrawModsColor") << "CheckBox_DrawModsColor" << QRect(16, 48, -1, -1);
        QTest::newRow("CheckBox_DrawSumColors") << "CheckBox_DrawSumColors" << QRect(16, 71, -1, -1);
        QTest::newRow("CheckBox_ShowCommentCol") << "CheckBox_ShowCommentCol" << QRect(16, 95, -1, -1);
        QTest::newRow("CheckBox_ColumsAutoSize") << "CheckBox_ColumsAutoSize" << QRect(16, 118, -1, -1);
        QTest::newRow("Label_RowsLimitCount") << "Label_RowsLimitCount" << QRect(16, 156, -1, -1);
        // Only the combo box has a fixed width, and only the buttons have a fixed width and
        // height; -1 leaves the other sizes unchecked.
        QTest::newRow("ComboBox_RowsLimitCount") << "ComboBox_RowsLimitCount" << QRect(208, 153, 59, -1);
        QTest::newRow("Label_Titel") << "Label_Titel" << QRect(16, 190, -1, -1);
        QTest::newRow("CheckBox_PrintHeader") << "CheckBox_PrintHeader" << QRect(16, 222, -1, -1);
        QTest::newRow("CheckBox_PrintDate") << "CheckBox_PrintDate" << QRect(16, 245, -1, -1);
        QTest::newRow("Button_OK") << "Button_OK" << QRect(112, 295, 83, 25);
        QTest::newRow("Button_Cancel") << "Button_Cancel" << QRect(201, 295, 88, 25);
        QTest::newRow("Button_Help") << "Button_Help" << QRect(16, 295, 26, 25);
    }

    // Position, and size where it is fixed; -1 leaves a size to the control's content.
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        TDLG_Config dialog(nullptr, Given);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Einstellungen"));
        QCOMPARE(dialog.size(), QSize(305, 337));
        // Equal minimum and maximum sizes mean the dialog cannot be resized, so the fixed
        // positions always refer to a 305 by 337 window.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QWidget *control = dialog.findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->pos(), geometry.topLeft());
        if (geometry.width() > 0)
            QCOMPARE(control->width(), geometry.width());
        if (geometry.height() > 0)
            QCOMPARE(control->height(), geometry.height());
        // Every control must lie wholly inside the dialog, so content-sized controls cannot run
        // past its edge.
        QVERIFY(dialog.rect().contains(control->geometry()));
    }

    void captionsAndAccessibleNames()
    {
        TDLG_Config dialog(nullptr, Given);
        const QList<QPair<const char *, QString>> captions{
            {"Label1", "Übersicht"},
            {"CheckBox_DrawModsColor", "Zeilen abwechseln färben"},
            {"CheckBox_DrawSumColors", "Beträge farblich hervorheben"},
            {"CheckBox_ShowCommentCol", "Spalte Bemerkung einblenden"},
            {"CheckBox_ColumsAutoSize", "Spaltenbreite automatisch anpassen"},
            {"Label_Titel", "Drucken"},
            {"CheckBox_PrintHeader", "Gesamtbeträge auf 1. Seite einfügen"},
            {"CheckBox_PrintDate", "Aktuelles Datum auf 1. Seite einfügen"},
            {"Button_OK", "OK"},
            {"Button_Cancel", "Abbrechen"},
            {"Button_Help", "Hilfe"},
        };
        for (const auto &[name, caption] : captions) {
            // Names are read through the accessibility interface. So the help button, whose text
            // is empty, still has to report Hilfe.
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(Child<QWidget>(&dialog, name));
            QVERIFY(accessible);
            QCOMPARE(accessible->text(QAccessible::Name), caption);
        }
        // On Linux a combo box is named by its label through the label relation (the buddy).
        auto *label = Child<QLabel>(&dialog, "Label_RowsLimitCount");
        QCOMPARE(label->text(), QStringLiteral("Limit der geladenen Buchungen:"));
        // Exactly one label relation must point at Label_RowsLimitCount. relations() returns pairs
        // of interface and relation, so first->object() is the labelling widget.
        const auto labels = QAccessible::queryAccessibleInterface(Child<QWidget>(&dialog, "ComboBox_RowsLimitCount"))
                                ->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object(), label);
        QVERIFY(Child<QPushButton>(&dialog, "Button_Help")->text().isEmpty());
        QVERIFY(!Child<QPushButton>(&dialog, "Button_Help")->icon().isNull());
        // Colours and pixel sizes are compared exactly, so a change to the dialog's palette or
        // fonts must update these values too.
        QCOMPARE(Child<QLabel>(&dialog, "Label1")->palette().color(QPalette::WindowText), QColor(0x2C, 0x58, 0x9A));
        QCOMPARE(Child<QLabel>(&dialog, "Label_Titel")->font().pixelSize(), 15);
        QCOMPARE(dialog.font().pixelSize(), 13);
        QCOMPARE(dialog.palette().color(QPalette::Window), QColor(0xF1, 0xF1, 0xF1));
    }

    void helpOpensTheOptionsTopic()
    {
        // The help file path is set to a file next to the test executable, so the viewer opens
        // from there.
        Var().HelpFileName = QCoreApplication::applicationDirPath() + "/Morva.chm";
        TBoxRecorder boxes;
        TDLG_Config dialog(nullptr, Given);
        dialog.show();
        Click(&dialog, "Button_Help");
        QVERIFY(boxes.AllAsExpected());
        QVERIFY(THelpViewer::Current());
        auto *browser = THelpViewer::Current()->findChild<QTextBrowser *>("TextBrowser_Help");
        QVERIFY(browser);
        // The viewer's browser must have loaded the page the Help button asks for; on failure, the
        // message shows the full source URL.
        QVERIFY2(browser->source().path().endsWith("/1006.html"), qPrintable(browser->source().toString()));
        // Opening help must leave the settings dialog open.
        QVERIFY(dialog.isVisible());
        // The viewer is deleted here so that no viewer window outlives this test.
        delete THelpViewer::Current();
    }
};

// The moc output included on the next line is needed because the Q_OBJECT test class is declared
// in this .cpp file.
MORVA_TEST_MAIN(Test_config_dialog)
#include "tst_config_dialog.moc"
