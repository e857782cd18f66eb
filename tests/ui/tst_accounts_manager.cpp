/*
 * Drives the accounts dialog TDLG_Konten through Qt Test with simulated mouse clicks and key
 * presses. Before each test, init builds a fresh TAccountsTestDatabase, and the tests fill it with
 * accounts (Konten) and bookings (Buchungen). Each test then opens the dialog on that connection
 * with the shared logo list and checks the outcome from three sides: the list's item texts and the
 * TKontoData stored on each item; the database rows, read back as comma-separated "ID:value"
 * strings; and the message boxes captured by TBoxRecorder, with account editors answered in
 * advance by AnswerNextDialog. Var().CurrentKontoID is cleared before every test because the
 * dialog reads it when it is built to choose its first selection. The static helpers of
 * TKontoEntryPainter, TImageList and GuthabenText are also called directly, painting into plain
 * images.
 */
#include "TestSupport.h"

#include "AccountsTestDatabase.h"
#include "ui/accounts/Unit_DLG_Konten.h"
#include "ui/accounts/Unit_DLG_Konto.h"
#include "core/session/Unit_Var.h"
#include "ui/controls/ImageList.h"
#include "core/data/RecordData.h"
#include "ui/platform/HelpViewer.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

#include <sqlite3.h>

using TestSupport::AnswerNextDialog;
using TestSupport::TBoxRecorder;

namespace {

// Expected balance colours: the data rows pair Green with zero or positive balances and Red with
// negative ones.
const QColor Green(0x00, 0x59, 0x00);
const QColor Red(0xB7, 0x00, 0x00);
// Exact texts of the error boxes that a failed delete and a failed move must show; TBoxRecorder
// compares them character for character.
const QString NotDeletedText = QStringLiteral("Das Konto konnte nicht entfernt werden!");
const QString NotMovedText = QStringLiteral("Das gewählte Konto konnte nicht verschoben werden!");
// The five buttons whose state depends on the selection, in the order EnabledButtons reports them;
// Add, Cancel and Help are checked apart as always enabled.
const QStringList CommandButtons{"Button_Edit", "Button_Delete", "Button_Open", "Button_Up", "Button_Down"};

// qFatal ends the whole process when a control is missing, so callers can use the returned pointer
// without a null check.
template <typename T>
T *Child(QWidget *dialog, const char *name)
{
    T *child = dialog->findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("control %s is missing", name);
    return child;
}

QListWidget *List(QWidget *dialog) { return Child<QListWidget>(dialog, "ListBox_Konten"); }

// Row texts in display order; the expected values show name and bank joined by "|", so an account
// without a bank ends in a bare "|".
QStringList Entries(QWidget *dialog)
{
    QStringList texts;
    for (int row = 0; row < List(dialog)->count(); ++row)
        texts.append(List(dialog)->item(row)->text());
    return texts;
}

// The record stored on the row under KontoDataRole; IDs, positions, logos and balance strings are
// checked through it rather than through the row text.
TKontoData Record(QWidget *dialog, int row)
{
    return List(dialog)->item(row)->data(TDLG_Konten::KontoDataRole).value<TKontoData>();
}

// The selected row as the user sees it, -1 for none.
int SelectedRow(QWidget *dialog)
{
    // Uses selectedItems rather than currentRow because the list can have a current row that is
    // not selected, as keysSelectAnEntry sets up with NoUpdate.
    const QList<QListWidgetItem *> selected = List(dialog)->selectedItems();
    return selected.isEmpty() ? -1 : List(dialog)->row(selected.first());
}

void ClickRow(QWidget *dialog, int row)
{
    QListWidget *list = List(dialog);
    // Clicks the centre of the row's visual rectangle on the viewport, so the press reaches the
    // list as a real mouse event; the dialog must be shown for the rectangle to be valid.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Any box or editor that the button opens has to be prepared with TBoxRecorder or AnswerNextDialog
// before this call, as every test here does.
void Click(QWidget *dialog, const char *button) { QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton); }

// Names of the enabled command buttons.
QStringList EnabledButtons(QWidget *dialog)
{
    QStringList enabled;
    for (const QString &name : CommandButtons) {
        // toLatin1 makes a temporary byte array that converts to the const char * Child expects
        // and lives until the end of the full expression.
        if (Child<QPushButton>(dialog, name.toLatin1())->isEnabled())
            enabled.append(name);
    }
    return enabled;
}

QString DeleteQuestion(const QString &text)
{
    // First delete question, with CR LF line breaks; the recorder matches it exactly, so text must
    // be the entry text as shown, name and bank joined by "|".
    return "Soll das Konto \"" + text + "\" entfernt werden?\r\n\r\nAlle Buchungen zu diesem Konto werden ebenfalls gelöscht!";
}

// Second question, which is expected only after Yes to the first.
QString SureQuestion(const QString &text) { return "Sind Sie sicher, dass das Konto \"" + text + "\" gelöscht werden soll?"; }

// Gives an empty name when nothing has focus, so focus comparisons fail with a readable value
// instead of dereferencing null.
QString FocusName(QWidget *dialog) { return dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString(); }

// Moves the focus with Tab until it reaches the named control.
void TabTo(QWidget *dialog, const QString &name)
{
    // At most ten Tab presses, one more than the nine controls in the tab order, so a control
    // outside the chain fails the QCOMPARE instead of looping forever.
    for (int i = 0; i < 10 && FocusName(dialog) != name; ++i)
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
    QCOMPARE(FocusName(dialog), name);
}

} // namespace

// Each test function gets its own database through init and cleanup, while the logo images in
// FLogos are built once for the object and handed to every dialog.
class Test_accounts_manager : public QObject {
    Q_OBJECT

    std::unique_ptr<TAccountsTestDatabase> FDatabase;
    // Compared in logosDrawnWhenFirstShown with freshly drawn 24-pixel logos, so every dialog here
    // works with those images.
    TImageList FLogos = CreateLogoImages();

    // Reads Var().CurrentKontoID at call time, so tests set it before opening; show() is needed
    // for the geometry, focus and item rectangles the tests use, and the unique_ptr destroys the
    // dialog at the end of the test.
    std::unique_ptr<TDLG_Konten> Open()
    {
        auto dialog = std::make_unique<TDLG_Konten>(nullptr, FDatabase->Connection, FLogos, Var().CurrentKontoID);
        dialog->show();
        return dialog;
    }

    // Three accounts at positions 1 to 3 with two bookings each.
    void AddThreeAccounts()
    {
        // The fourth argument is the logo and the fifth the bank, as entriesFollowPositions shows;
        // the first account has no bank, so its entry reads "Kasse|".
        FDatabase->AddKonto("KN000001", 1, "Kasse", 13);
        FDatabase->AddKonto("KN000002", 2, "Giro", 5, "Sparkasse");
        FDatabase->AddKonto("KN000003", 3, "Sparbuch", 9, "Volksbank");
        int number = 0;
        for (const char *konto : {"KN000001", "KN000002", "KN000003"}) {
            // arg pads the counter to six digits, giving IDs BU000001 to BU000006; each account
            // gets 10 as kind 1 and 2.5 as kind 2, both of type 1, so every balance is 10 − 2.5 =
            // 7,50 €.
            FDatabase->AddBuchung(QStringLiteral("BU%1").arg(++number, 6, 10, QChar(u'0')), konto, "10", 1, 1);
            FDatabase->AddBuchung(QStringLiteral("BU%1").arg(++number, 6, 10, QChar(u'0')), konto, "2.5", 2, 1);
        }
    }

    // All bookings as one "booking:account" list in ID order; tests compare it with a snapshot to
    // prove that a delete removed exactly one account's bookings or none at all.
    QString Bookings() { return FDatabase->Column("SELECT Buchung_ID || ':' || Konto_ID FROM Buchungen ORDER BY Buchung_ID"); }
    // All accounts as "account:position" pairs; after AddThreeAccounts this is
    // "KN000001:1,KN000002:2,KN000003:3".
    QString Accounts() { return FDatabase->Column("SELECT Konto_ID || ':' || PositionNr FROM Konten ORDER BY Konto_ID"); }

private slots:
    // Qt Test runs init before every test function and every data row, so a new database keeps
    // rows from one case out of the next, and clearing CurrentKontoID stops an earlier case's open
    // account from preselecting a row.
    void init()
    {
        FDatabase = std::make_unique<TAccountsTestDatabase>();
        Var().CurrentKontoID.clear();
    }
    // Releases the database after each case; the dialogs are locals of the test functions and are
    // gone by now.
    void cleanup() { FDatabase.reset(); }

    // A picture is drawn when it is first shown, once per list or icon, and at the list's size;
    // the logos shown are those drawn directly.
    void logosDrawnWhenFirstShown()
    {
        // Counts the calls of the drawing function, which is how the test sees when and how often
        // drawing happens.
        int drawn = 0;
        // A 24×24 list with one drawn entry whose function returns a 48×48 red pixmap, so the
        // checks below also prove the result is scaled to the list's size.
        TImageList list(24, 24);
        list.AddDrawn([&drawn] {
            ++drawn;
            QPixmap big(48, 48);
            big.fill(Qt::red);
            return big;
        });
        const QIcon icon = list.Icon(0);
        // Asking for the icon alone draws nothing; drawing waits until a pixmap is requested.
        QCOMPARE(drawn, 0);
        QCOMPARE(icon.pixmap(24, 24).toImage().pixelColor(12, 12), QColor(Qt::red));
        // The disabled-mode pixmap reuses the one drawing, which is why the count is still 1
        // afterwards.
        QCOMPARE(icon.pixmap(QSize(24, 24), QIcon::Disabled).size(), QSize(24, 24));
        QCOMPARE(drawn, 1);
        // Image() draws on its own, separately from the icon: this first call is the second
        // drawing, and the repeated call below draws no more, leaving the count at 2.
        QCOMPARE(list.Image(0).size(), QSize(24, 24));
        list.Image(0);
        QCOMPARE(drawn, 2);
        // An index past the only entry yields a null image rather than an error.
        QVERIFY(list.Image(1).isNull());
        for (const int index : {0, 13})
            QCOMPARE(FLogos.Image(index).toImage(), CreateLogoImage(index, 24).toImage());
    }

    // Pins the fixed pixel layout: dialog size, window and top band colours, the positions of the
    // labels, the list and every button with its tool tip, the button texts and a running 300 ms
    // Timer1.
    void layoutAndTabOrder()
    {
        auto dialog = Open();
        QCOMPARE(dialog->size(), QSize(401, 425));
        QCOMPARE(dialog->palette().color(QPalette::Window), QColor(0xF1, 0xF1, 0xF1));
        auto *band = Child<QWidget>(dialog.get(), "Panel_Top");
        QCOMPARE(band->geometry(), QRect(0, 0, 401, 75));
        QCOMPARE(band->palette().color(QPalette::Window), QColor(0x2C, 0x58, 0x9A));
        QCOMPARE(Child<QLabel>(dialog.get(), "Image_Top")->geometry(), QRect(12, 14, 48, 48));
        QCOMPARE(Child<QLabel>(dialog.get(), "Label_Titel")->text(), QStringLiteral("Konten verwalten"));
        QCOMPARE(Child<QLabel>(dialog.get(), "Label_Titel")->pos(), QPoint(70, 16));
        QCOMPARE(Child<QLabel>(dialog.get(), "Label_Header")->text(), QStringLiteral("Konten anlegen, bearbeiten und öffnen"));
        QCOMPARE(Child<QLabel>(dialog.get(), "Label_Header")->pos(), QPoint(70, 46));

        const QList<std::tuple<const char *, QRect, QString>> places{
            {"ListBox_Konten", QRect(16, 88, 337, 281), ""},
            {"Button_Add", QRect(360, 88, 26, 24), "Neues Konto hinzufügen"},
            {"Button_Edit", QRect(360, 114, 26, 24), "Kontodaten bearbeiten"},
            {"Button_Up", QRect(360, 140, 26, 24), "Nach oben verschieben"},
            {"Button_Down", QRect(360, 166, 26, 24), "Nach unten verschieben"},
            {"Button_Delete", QRect(360, 192, 26, 24), "Konto entfernen"},
            {"Button_Help", QRect(16, 384, 26, 25), ""},
            {"Button_Open", QRect(209, 384, 83, 25), ""},
            {"Button_Cancel", QRect(298, 384, 88, 25), ""}};
        for (const auto &[name, place, hint] : places) {
            QCOMPARE(Child<QWidget>(dialog.get(), name)->geometry(), place);
            QCOMPARE(Child<QWidget>(dialog.get(), name)->toolTip(), hint);
        }
        QCOMPARE(Child<QPushButton>(dialog.get(), "Button_Open")->text(), QStringLiteral("Öffnen"));
        QCOMPARE(Child<QPushButton>(dialog.get(), "Button_Cancel")->text(), QStringLiteral("Abbrechen"));
        QCOMPARE(Child<QTimer>(dialog.get(), "Timer1")->interval(), 300);
        // The timer is already running right after show().
        QVERIFY(Child<QTimer>(dialog.get(), "Timer1")->isActive());

        const QStringList order{"ListBox_Konten", "Button_Add",  "Button_Edit",   "Button_Up",  "Button_Down",
                                "Button_Delete",  "Button_Open", "Button_Cancel", "Button_Help"};
        for (int i = 1; i < order.size(); ++i) {
            // From each control, walks nextInFocusChain past any widget not named in order and
            // requires the next named one to follow, so Tab goes list, Add, Edit, Up, Down,
            // Delete, Open, Cancel, Help.
            QWidget *next = Child<QWidget>(dialog.get(), order[i - 1].toLatin1())->nextInFocusChain();
            while (!order.contains(next->objectName()))
                next = next->nextInFocusChain();
            QCOMPARE(next->objectName(), order[i]);
        }
    }

    // Posted income minus posted expense; noted bookings and other accounts never count.
    void balances_data()
    {
        // Each entry is amount:kind:type; the rows show kind 1 adding, kind 2 subtracting and only
        // type 1 counting, e.g. "more expense" gives 100 − 250.5 = −150,50 € with the type 2
        // amount of 1000 left out.
        QTest::addColumn<QStringList>("bookings"); // amount:kind:type
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("no bookings") << QStringList() << "0,00 €" << Green;
        QTest::newRow("noted only") << QStringList({"50:1:2", "20:2:2"}) << "0,00 €" << Green;
        QTest::newRow("posted income") << QStringList({"100:1:1"}) << "100,00 €" << Green;
        QTest::newRow("more expense") << QStringList({"100:1:1", "250.5:2:1", "1000:1:2"}) << "-150,50 €" << Red;
        QTest::newRow("expense only") << QStringList({"7:2:1"}) << "-7,00 €" << Red;
        // 1234.5 − 0.25 = 1234.25, shown with a dot between thousands and a comma before the
        // cents.
        QTest::newRow("thousands") << QStringList({"1234.5:1:1", "0.25:2:1", "99:2:2"}) << "1.234,25 €" << Green;
        // The amounts add up to 12.649, which is shown rounded to 12,65 €.
        QTest::newRow("decimals") << QStringList({"0.1:1:1", "0.2:1:1", "12.349:1:1"}) << "12,65 €" << Green;
        // Equal income and expense give 0,00 €, which is Green like any non-negative balance.
        QTest::newRow("even") << QStringList({"19.99:1:1", "19.99:2:1"}) << "0,00 €" << Green;
    }
    void balances()
    {
        QFETCH(QStringList, bookings);
        QFETCH(QString, balance);
        QFETCH(QColor, colour);
        FDatabase->AddKonto("KN000001", 1, "Konto");
        FDatabase->AddKonto("KN000002", 2, "Anderes");
        // A 999 income on the second account, numbered apart from the BU000001 series, proves one
        // account's bookings never reach another's balance, while its own entry shows 999,00 €.
        FDatabase->AddBuchung("BU000100", "KN000002", "999", 1, 1);
        int number = 0;
        for (const QString &booking : bookings) {
            const QStringList parts = booking.split(u':');
            // parts are the amount text, the kind and the type, in that order.
            FDatabase->AddBuchung(QStringLiteral("BU%1").arg(++number, 6, 10, QChar(u'0')), "KN000001", parts[0],
                                  parts[1].toInt(), parts[2].toInt());
        }
        auto dialog = Open();
        QCOMPARE(Record(dialog.get(), 0).Guthaben, balance);
        // BalanceColor decides from the formatted balance text, not from a number.
        QCOMPARE(TKontoEntryPainter::BalanceColor(balance), colour);
        QCOMPARE(Record(dialog.get(), 1).Guthaben, QStringLiteral("999,00 €"));
    }

    void balanceText_data()
    {
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("text");
        // GuthabenText formats a numeric string in German style: empty or non-numeric text counts
        // as 0, "-1234567.891" becomes "-1.234.567,89 €", and "12.345" rounds up to 12,35 €.
        QTest::newRow("empty") << "" << "0,00 €";
        QTest::newRow("no number") << "abc" << "0,00 €";
        QTest::newRow("integer") << "1500" << "1.500,00 €";
        QTest::newRow("negative") << "-1234567.891" << "-1.234.567,89 €";
        QTest::newRow("rounded") << "12.345" << "12,35 €";
    }
    void balanceText()
    {
        QFETCH(QString, sum);
        QFETCH(QString, text);
        QCOMPARE(GuthabenText(sum), text);
    }

    // Entries in position order: text name|bank with the bank readable, the record filled.
    void entriesFollowPositions()
    {
        // Positions 3, 1, 2 and the non-numeric "viel" make list order differ from ID order; the
        // rows also carry a name with "|" and quotes, an empty bank, and logo values 14 and "x",
        // both of which come back as 0.
        FDatabase->AddKonto("KN000001", 3, "Dritter", 14, "Postbank");
        FDatabase->AddKonto("KN000002", 1, "Erster", 2, "");
        FDatabase->AddKonto("KN000003", 2, "Haus|halt \"neu\"", "x", "VR Bank");
        FDatabase->AddKonto("KN000004", "viel", "Ohne Position", 12, "Bank");
        auto dialog = Open();
        // A position that is no number sorts after all numbers.
        QCOMPARE(Entries(dialog.get()), QStringList({"Erster|", "Haus|halt \"neu\"|VR Bank", "Dritter|Postbank", "Ohne Position|Bank"}));
        // With no account open, loading the list selects no row.
        QCOMPARE(SelectedRow(dialog.get()), -1);

        const QList<std::tuple<QString, int, int>> records{
            {"KN000002", 1, 2}, {"KN000003", 2, 0}, {"KN000001", 3, 0}, {"KN000004", 0, 12}};
        for (int row = 0; row < records.size(); ++row) {
            const TKontoData data = Record(dialog.get(), row);
            QCOMPARE(data.KontoID, std::get<0>(records[row]));
            QCOMPARE(data.PositionNr, std::get<1>(records[row]));
            QCOMPARE(data.Logo, std::get<2>(records[row]));
            // None of these accounts has bookings, so every balance is "0,00 €".
            QCOMPARE(data.Guthaben, QStringLiteral("0,00 €"));
        }
        // The drawn lines: the whole name above, the bank or "-" below.
        QListWidgetItem *bar = List(dialog.get())->item(1);
        // The name is kept whole under BezeichnungRole, so a "|" inside it survives even though
        // the row text also joins name and bank with "|".
        QCOMPARE(bar->data(TDLG_Konten::BezeichnungRole).toString(), QStringLiteral("Haus|halt \"neu\""));
        // BankLine returns a bank unchanged and turns an empty one, as on row 0, into "-".
        QCOMPARE(TKontoEntryPainter::BankLine(bar->data(TDLG_Konten::BankRole).toString()), QStringLiteral("VR Bank"));
        QCOMPARE(TKontoEntryPainter::BankLine(List(dialog.get())->item(0)->data(TDLG_Konten::BankRole).toString()),
                 QStringLiteral("-"));
    }

    void entryColours_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QColor>("ground");
        QTest::addColumn<QColor>("line");
        // Unselected entries get white whatever the focus; a selected entry is blue-grey when the
        // list has focus and grey when it does not.
        QTest::newRow("selected, list focused") << true << true << QColor(0xCD, 0xE6, 0xF7) << QColor(0xAD, 0xAE, 0xB0);
        QTest::newRow("selected, list unfocused") << true << false << QColor(0xDA, 0xDA, 0xDA) << QColor(0xD4, 0xD4, 0xD4);
        QTest::newRow("not selected") << false << true << QColor(Qt::white) << QColor(0xD4, 0xD4, 0xD4);
    }
    void entryColours()
    {
        QFETCH(bool, selected);
        QFETCH(bool, focused);
        QFETCH(QColor, ground);
        QFETCH(QColor, line);
        // Both colours are pure functions of selection and list focus.
        QCOMPARE(TKontoEntryPainter::BackgroundColor(selected, focused), ground);
        QCOMPARE(TKontoEntryPainter::SeparatorColor(selected, focused), line);

        // Drawn as the second entry: its line above lies in the first entry's last pixel row.
        QImage image(337, 105, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        const QRect entry(0, 35, 337, 35);
        // The layout cache passed to Paint; longNameStopsBeforeBalance shows that painting again
        // with the same cache gives the same pixels.
        TTextLayouts layouts;
        // The false before layouts marks the entry as not the first, which makes it draw the line
        // above itself at y 34.
        TKontoEntryPainter::Paint(painter, entry, QFont("Arial"), "Giro", "", "-5,00 €", FLogos.Image(5), selected,
                                  focused, false, layouts);
        painter.end();
        // y 34 just above the entry and y 69, its last row, carry the separator; (2, 50) shows the
        // background; y 33 stays black, so nothing is painted higher up.
        QCOMPARE(image.pixelColor(20, 34), line);
        QCOMPARE(image.pixelColor(20, 69), line);
        QCOMPARE(image.pixelColor(2, 50), ground);
        QCOMPARE(image.pixelColor(20, 33), QColor(Qt::black));
        // The logo starts 4 pixels in from the entry's left and top: image pixel (4 + 12, 35 + 4 +
        // 12) = (16, 51) equals the logo's own pixel (12, 12); rgb() leaves alpha out of the
        // comparison.
        QCOMPARE(image.pixelColor(4 + 12, 35 + 4 + 12).rgb(), FLogos.Image(5).toImage().pixelColor(12, 12).rgb());
        // The balance is drawn in red somewhere at the right end of the first line.
        bool red = false;
        // Anti-aliased text has no single exact colour, so any pixel with red above 120 and green
        // below 80 in the area x 250 to 332, y 37 to 51 counts as red.
        for (int x = 250; x < 333 && !red; ++x) {
            for (int y = 37; y < 52 && !red; ++y)
                red = image.pixelColor(x, y).red() > 120 && image.pixelColor(x, y).green() < 80;
        }
        QVERIFY(red);

        // The first entry draws no line above itself.
        image.fill(Qt::black);
        painter.begin(&image);
        // true marks the first entry; an empty balance and a null logo are accepted too.
        TKontoEntryPainter::Paint(painter, entry, QFont("Arial"), "Giro", "", "", QPixmap(), selected, focused, true,
                                  layouts);
        painter.end();
        QCOMPARE(image.pixelColor(20, 34), QColor(Qt::black));
    }

    // A long name is cut off before the balance; drawn again from the kept layouts, the entry is
    // the same.
    void longNameStopsBeforeBalance()
    {
        const QString balance = QStringLiteral("-1.234,56 €");
        const QString name = QStringLiteral("Gemeinschaftskonto für Haushalt, Urlaub und Rücklagen der Familie");
        TTextLayouts layouts;
        // The lambda captures layouts by reference, so the second call paints from the layouts the
        // first call kept.
        auto paint = [&] {
            QImage image(337, 35, QImage::Format_RGB32);
            QPainter painter(&image);
            TKontoEntryPainter::Paint(painter, QRect(0, 0, 337, 35), QFont("Arial"), name, "VR Bank", balance,
                                      QPixmap(), false, false, true, layouts);
            return image;
        };
        const QImage image = paint();
        QCOMPARE(paint(), image);

        QFont balanceFont("Arial");
        balanceFont.setPixelSize(12);
        // The test places the balance's right edge at 34 + 299 = 333 and finds its left edge from
        // the text's width in 12-pixel Arial.
        const int balanceLeft = 34 + 299 - QFontMetrics(balanceFont).horizontalAdvance(balance);
        // Reports whether any pixel darker than mid-grey lies in columns from to to − 1 on rows 2
        // to 15, the band of the first text line.
        auto dark = [&](int from, int to) {
            for (int x = from; x < to; ++x) {
                for (int y = 2; y < 16; ++y) {
                    if (qGray(image.pixel(x, y)) < 128)
                        return true;
                }
            }
            return false;
        };
        // The 8 columns left of the balance must stay light while the 40 before them hold name
        // text, so the name is cut just short of the balance, neither overlapping it nor stopping
        // far to its left.
        QVERIFY(!dark(balanceLeft - 8, balanceLeft));
        QVERIFY(dark(balanceLeft - 48, balanceLeft - 8));
    }

    void buttonStates_data()
    {
        QTest::addColumn<int>("accounts");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("enabled");
        QTest::newRow("empty list") << 0 << -1 << QStringList();
        QTest::newRow("nothing selected") << 3 << -1 << QStringList();
        // Edit, Delete and Open need a selection; Up needs a row above and Down a row below, so
        // the only entry enables neither.
        QTest::newRow("only entry") << 1 << 0 << QStringList({"Button_Edit", "Button_Delete", "Button_Open"});
        QTest::newRow("top") << 3 << 0 << QStringList({"Button_Edit", "Button_Delete", "Button_Open", "Button_Down"});
        QTest::newRow("middle") << 3 << 1
                                << QStringList({"Button_Edit", "Button_Delete", "Button_Open", "Button_Up", "Button_Down"});
        QTest::newRow("bottom") << 3 << 2 << QStringList({"Button_Edit", "Button_Delete", "Button_Open", "Button_Up"});
    }
    void buttonStates()
    {
        QFETCH(int, accounts);
        QFETCH(int, row);
        QFETCH(QStringList, enabled);
        for (int i = 1; i <= accounts; ++i)
            FDatabase->AddKonto(QStringLiteral("KN00000%1").arg(i), i, QStringLiteral("Konto %1").arg(i));
        auto dialog = Open();
        // A row of -1 means no click, leaving the list without a selection.
        if (row >= 0)
            ClickRow(dialog.get(), row);
        QCOMPARE(EnabledButtons(dialog.get()), enabled);
        // Add, Cancel and Help stay enabled in every case, even with an empty list or nothing
        // selected.
        for (const char *always : {"Button_Add", "Button_Cancel", "Button_Help"})
            QVERIFY(Child<QPushButton>(dialog.get(), always)->isEnabled());
    }

    void selectionOnShow_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("row");
        // An open account found in the list is selected on show; an unknown ID or none open
        // selects nothing.
        QTest::newRow("open account") << "KN000002" << 1;
        QTest::newRow("unknown account") << "KN000009" << -1;
        QTest::newRow("none open") << "" << -1;
    }
    void selectionOnShow()
    {
        QFETCH(QString, current);
        QFETCH(int, row);
        AddThreeAccounts();
        Var().CurrentKontoID = current;
        auto dialog = Open();
        QCOMPARE(SelectedRow(dialog.get()), row);
        // In every case the list holds the focus once the dialog is shown.
        QCOMPARE(dialog->focusWidget(), List(dialog.get()));
    }

    // Add and Edit go through the account editor; after OK the saved account is selected.
    void addAndEditThroughEditor()
    {
        AddThreeAccounts();
        // Records every message box; Unexpected() must stay empty at the end, so neither editor
        // round shows a box.
        TBoxRecorder boxes;
        auto dialog = Open();
        // The handler is registered before the click because the editor opens inside the Add
        // button's command and has to be answered there.
        AnswerNextDialog<TDLG_Konto>([](TDLG_Konto *editor) {
            QCOMPARE(editor->windowTitle(), QStringLiteral("Neues Konto"));
            QTest::keyClicks(editor->findChild<QLineEdit *>("Edit_Bezeichnung"), "Depot");
            QTest::mouseClick(editor->findChild<QPushButton *>("Button_OK"), Qt::LeftButton);
        });
        Click(dialog.get(), "Button_Add");
        // The new account is appended with the next ID KN000004 and an empty bank, and it becomes
        // the selected row.
        QCOMPARE(Entries(dialog.get()), QStringList({"Kasse|", "Giro|Sparkasse", "Sparbuch|Volksbank", "Depot|"}));
        QCOMPARE(SelectedRow(dialog.get()), 3);
        QCOMPARE(Record(dialog.get(), 3).KontoID, QStringLiteral("KN000004"));

        ClickRow(dialog.get(), 1);
        AnswerNextDialog<TDLG_Konto>([](TDLG_Konto *editor) {
            QCOMPARE(editor->windowTitle(), QStringLiteral("Kontodaten bearbeiten"));
            auto *name = editor->findChild<QLineEdit *>("Edit_Bezeichnung");
            QCOMPARE(name->text(), QStringLiteral("Giro"));
            name->selectAll();
            QTest::keyClicks(name, "Girokonto");
            QTest::mouseClick(editor->findChild<QPushButton *>("Button_OK"), Qt::LeftButton);
        });
        Click(dialog.get(), "Button_Edit");
        QCOMPARE(Entries(dialog.get()), QStringList({"Kasse|", "Girokonto|Sparkasse", "Sparbuch|Volksbank", "Depot|"}));
        QCOMPARE(SelectedRow(dialog.get()), 1);
        // Renaming keeps the account's bookings, so its balance is still 10 − 2.5 = 7,50 €.
        QCOMPARE(Record(dialog.get(), 1).Guthaben, QStringLiteral("7,50 €"));

        // Cancelled, the editor changes nothing and the list stays as it was.
        ClickRow(dialog.get(), 2);
        AnswerNextDialog<TDLG_Konto>([](TDLG_Konto *editor) {
            QTest::keyClicks(editor->findChild<QLineEdit *>("Edit_Bezeichnung"), "xyz");
            QTest::mouseClick(editor->findChild<QPushButton *>("Button_Cancel"), Qt::LeftButton);
        });
        Click(dialog.get(), "Button_Edit");
        QCOMPARE(Entries(dialog.get()), QStringList({"Kasse|", "Girokonto|Sparkasse", "Sparbuch|Volksbank", "Depot|"}));
        // After a cancelled edit the selection stays on the row that was edited.
        QCOMPARE(SelectedRow(dialog.get()), 2);
        QCOMPARE(boxes.Unexpected(), QStringList());
    }

    // Up and Down exchange the positions of two neighbours; the moved account stays selected.
    void moveUpAndDown_data()
    {
        QTest::addColumn<QVariantList>("positions");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("stored");
        const QVariantList distinct{1, 2, 3};
        // Up on the top row and Down on the bottom row change nothing; in "gaps" C at 70 moved up
        // swaps values with B at 40, giving B 70 and C 40, so stored numbers are exchanged rather
        // than renumbered; in "same position" both stay at 5, so order and selection stay too.
        QTest::newRow("middle up") << distinct << 1 << "Button_Up" << QStringList({"B", "A", "C"}) << 0
                                   << "KN000001:2,KN000002:1,KN000003:3";
        QTest::newRow("middle down") << distinct << 1 << "Button_Down" << QStringList({"A", "C", "B"}) << 2
                                     << "KN000001:1,KN000002:3,KN000003:2";
        QTest::newRow("top up") << distinct << 0 << "Button_Up" << QStringList({"A", "B", "C"}) << 0
                                << "KN000001:1,KN000002:2,KN000003:3";
        QTest::newRow("bottom down") << distinct << 2 << "Button_Down" << QStringList({"A", "B", "C"}) << 2
                                     << "KN000001:1,KN000002:2,KN000003:3";
        QTest::newRow("gaps") << QVariantList{10, 40, 70} << 2 << "Button_Up" << QStringList({"A", "C", "B"}) << 1
                              << "KN000001:10,KN000002:70,KN000003:40";
        QTest::newRow("same position") << QVariantList{1, 5, 5} << 2 << "Button_Up" << QStringList({"A", "B", "C"}) << 2
                                       << "KN000001:1,KN000002:5,KN000003:5";
    }
    void moveUpAndDown()
    {
        QFETCH(QVariantList, positions);
        QFETCH(int, row);
        QFETCH(QString, button);
        QFETCH(QStringList, entries);
        QFETCH(int, selected);
        QFETCH(QString, stored);
        const QStringList names{"A", "B", "C"};
        for (int i = 0; i < 3; ++i)
            FDatabase->AddKonto(QStringLiteral("KN00000%1").arg(i + 1), positions[i], names[i]);
        TBoxRecorder boxes;
        auto dialog = Open();
        ClickRow(dialog.get(), row);
        Click(dialog.get(), button.toLatin1());
        QStringList shown;
        for (const QString &entry : Entries(dialog.get()))
            shown.append(entry.chopped(1));
        QCOMPARE(shown, entries);
        QCOMPARE(SelectedRow(dialog.get()), selected);
        QCOMPARE(Accounts(), stored);
        QCOMPARE(boxes.Unexpected(), QStringList());
        // A successful move also leaves no transaction open.
        QVERIFY(!FDatabase->Connection.InTransaction());
    }

    // When the second position cannot be written, the first is taken back as well.
    void failedMoveChangesNothing()
    {
        AddThreeAccounts();
        // The trigger aborts every UPDATE whose new Konto_ID is KN000002, so any write to the
        // second account's row fails while the others succeed.
        FDatabase->Exec("CREATE TRIGGER Sperre BEFORE UPDATE ON Konten WHEN NEW.Konto_ID = 'KN000002' "
                        "BEGIN SELECT RAISE(ABORT,'gesperrt'); END");
        TBoxRecorder boxes;
        // The error box is expected without an answer and must appear as mtError.
        boxes.Expect(NotMovedText);
        auto dialog = Open();
        ClickRow(dialog.get(), 1);
        Click(dialog.get(), "Button_Up");
        QVERIFY(boxes.AllAsExpected());
        QCOMPARE(boxes.Shown.first().Kind, TMsgDlgType::mtError);
        QCOMPARE(Accounts(), QStringLiteral("KN000001:1,KN000002:2,KN000003:3"));
        QCOMPARE(Entries(dialog.get()), QStringList({"Kasse|", "Giro|Sparkasse", "Sparbuch|Volksbank"}));
        QCOMPARE(SelectedRow(dialog.get()), 1);
        // sqlite3_get_autocommit is non-zero only when no transaction is open on the raw handle,
        // so the rollback really ended.
        QVERIFY(sqlite3_get_autocommit(FDatabase->Connection.Handle()) != 0);
    }

    // Two questions, both answered Yes, remove the account with its bookings.
    void deleteAsksTwice_data()
    {
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<bool>("deleted");
        // first and second are the answers to the two questions; -1 means the second must not be
        // asked, because No to the first ends the command.
        QTest::newRow("no") << false << int(mbNo) << -1 << false;
        QTest::newRow("yes, then no") << false << int(mbYes) << int(mbNo) << false;
        QTest::newRow("yes, yes") << false << int(mbYes) << int(mbYes) << true;
        QTest::newRow("Del key, yes, yes") << true << int(mbYes) << int(mbYes) << true;
    }
    void deleteAsksTwice()
    {
        QFETCH(bool, byKey);
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(bool, deleted);
        AddThreeAccounts();
        // Snapshot taken before the dialog opens, compared later to prove nothing changed when the
        // account stays.
        const QString bookings = Bookings();
        TBoxRecorder boxes;
        boxes.Expect(DeleteQuestion("Giro|Sparkasse"), first);
        if (second >= 0)
            boxes.Expect(SureQuestion("Giro|Sparkasse"), second);
        auto dialog = Open();
        ClickRow(dialog.get(), 1);
        if (byKey)
            QTest::keyClick(List(dialog.get()), Qt::Key_Delete);
        else
            Click(dialog.get(), "Button_Delete");

        QVERIFY(boxes.AllAsExpected());
        for (const TMessageBox &box : boxes.Shown) {
            // Every question is a confirmation offering exactly Yes and No.
            QCOMPARE(box.Kind, TMsgDlgType::mtConfirmation);
            QCOMPARE(box.Buttons, mbYesNo);
        }
        if (deleted) {
            QCOMPARE(Accounts(), QStringLiteral("KN000001:1,KN000003:3"));
            // Only BU000003 and BU000004, the second account's two bookings, are gone.
            QCOMPARE(Bookings(), QStringLiteral("BU000001:KN000001,BU000002:KN000001,BU000005:KN000003,BU000006:KN000003"));
            QCOMPARE(Entries(dialog.get()), QStringList({"Kasse|", "Sparbuch|Volksbank"}));
            QCOMPARE(SelectedRow(dialog.get()), -1);
            // After a delete nothing is selected, so all five command buttons are disabled.
            QCOMPARE(EnabledButtons(dialog.get()), QStringList());
        } else {
            QCOMPARE(Accounts(), QStringLiteral("KN000001:1,KN000002:2,KN000003:3"));
            QCOMPARE(Bookings(), bookings);
            QCOMPARE(SelectedRow(dialog.get()), 1);
        }
    }

    void deleteOpenAccount_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("afterwards");
        // Deleting the open account clears the dialog's open ID; deleting another account keeps
        // it.
        QTest::newRow("the open account") << "KN000002" << "";
        QTest::newRow("another account") << "KN000003" << "KN000003";
    }
    void deleteOpenAccount()
    {
        QFETCH(QString, current);
        QFETCH(QString, afterwards);
        AddThreeAccounts();
        Var().CurrentKontoID = current;
        TBoxRecorder boxes;
        boxes.Expect(DeleteQuestion("Giro|Sparkasse"), mbYes);
        boxes.Expect(SureQuestion("Giro|Sparkasse"), mbYes);
        auto dialog = Open();
        ClickRow(dialog.get(), 1);
        Click(dialog.get(), "Button_Delete");
        QVERIFY(boxes.AllAsExpected());
        QCOMPARE(dialog->GetOpenKontoID(), afterwards);
        Click(dialog.get(), "Button_Cancel");
        // Closing with Cancel keeps whatever open ID the delete left.
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(dialog->GetOpenKontoID(), afterwards);
    }

    // The account's row cannot be deleted: its bookings come back, and the failure is shown.
    void failedDeleteChangesNothing()
    {
        AddThreeAccounts();
        // The trigger aborts every DELETE on Konten, so the bookings that the delete removes first
        // have to be restored; the snapshot comparison below proves they are.
        FDatabase->Exec("CREATE TRIGGER Sperre BEFORE DELETE ON Konten BEGIN SELECT RAISE(ABORT,'gesperrt'); END");
        const QString accounts = Accounts();
        const QString bookings = Bookings();
        Var().CurrentKontoID = "KN000002";
        TBoxRecorder boxes;
        boxes.Expect(DeleteQuestion("Giro|Sparkasse"), mbYes);
        boxes.Expect(SureQuestion("Giro|Sparkasse"), mbYes);
        boxes.Expect(NotDeletedText);
        auto dialog = Open();
        // No row is clicked: the open account KN000002 is selected on show, so Delete acts on it.
        Click(dialog.get(), "Button_Delete");
        QVERIFY(boxes.AllAsExpected());
        QCOMPARE(boxes.Shown.last().Kind, TMsgDlgType::mtError);
        QCOMPARE(Accounts(), accounts);
        QCOMPARE(Bookings(), bookings);
        // The account still exists, so it stays the open one.
        QCOMPARE(dialog->GetOpenKontoID(), QStringLiteral("KN000002"));
        QCOMPARE(Entries(dialog.get()), QStringList({"Kasse|", "Giro|Sparkasse", "Sparbuch|Volksbank"}));
        QVERIFY(!FDatabase->Connection.InTransaction());
        QVERIFY(sqlite3_get_autocommit(FDatabase->Connection.Handle()) != 0);
    }

    // With nothing selected, Down and Home select the first entry and Up and End the last, also
    // where the list's current entry (which shows no mark) already is that one. With an entry
    // selected the keys move as usual.
    void keysSelectAnEntry_data()
    {
        QTest::addColumn<int>("accounts");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("row");
        // current is the list's current row, set without selecting it unless selected is true, and
        // -1 for none; e.g. "three, Down on last" starts unselected on row 2 and selects row 0.
        QTest::newRow("one, Down") << 1 << 0 << false << int(Qt::Key_Down) << 0;
        QTest::newRow("one, Up") << 1 << 0 << false << int(Qt::Key_Up) << 0;
        QTest::newRow("one, Home") << 1 << 0 << false << int(Qt::Key_Home) << 0;
        QTest::newRow("one, End") << 1 << 0 << false << int(Qt::Key_End) << 0;
        QTest::newRow("three, Down on first") << 3 << 0 << false << int(Qt::Key_Down) << 0;
        QTest::newRow("three, Up on first") << 3 << 0 << false << int(Qt::Key_Up) << 2;
        QTest::newRow("three, Home on first") << 3 << 0 << false << int(Qt::Key_Home) << 0;
        QTest::newRow("three, Down on last") << 3 << 2 << false << int(Qt::Key_Down) << 0;
        QTest::newRow("three, End on last") << 3 << 2 << false << int(Qt::Key_End) << 2;
        QTest::newRow("three, Up, no current") << 3 << -1 << false << int(Qt::Key_Up) << 2;
        QTest::newRow("selected, Down") << 3 << 1 << true << int(Qt::Key_Down) << 2;
        QTest::newRow("selected, Up") << 3 << 1 << true << int(Qt::Key_Up) << 0;
        QTest::newRow("selected, End") << 3 << 0 << true << int(Qt::Key_End) << 2;
    }
    void keysSelectAnEntry()
    {
        QFETCH(int, accounts);
        QFETCH(int, current);
        QFETCH(bool, selected);
        QFETCH(int, key);
        QFETCH(int, row);
        for (int i = 1; i <= accounts; ++i)
            FDatabase->AddKonto(QStringLiteral("KN00000%1").arg(i), i, QStringLiteral("Konto %1").arg(i));
        auto dialog = Open();
        QListWidget *list = List(dialog.get());
        // NoUpdate moves the current row without touching the selection; ClearAndSelect also
        // selects it.
        list->setCurrentRow(current, selected ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::NoUpdate);
        QCOMPARE(SelectedRow(dialog.get()), selected ? current : -1);
        QTest::keyClick(list, Qt::Key(key));
        QCOMPARE(SelectedRow(dialog.get()), row);
        // The current row follows the new selection, and Open becomes enabled because an entry is
        // now selected.
        QCOMPARE(list->currentRow(), row);
        QVERIFY(Child<QPushButton>(dialog.get(), "Button_Open")->isEnabled());
    }

    // With a single account and none open, the keyboard alone selects and opens it.
    void keyboardOpensTheOnlyAccount()
    {
        FDatabase->AddKonto("KN000001", 1, "Kasse");
        auto dialog = Open();
        // Waits until the window is active so key events reach it and focusWidget is set.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QCOMPARE(FocusName(dialog.get()), QStringLiteral("ListBox_Konten"));
        // Down selects the only entry, since nothing was selected, and Return then opens it.
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Down);
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // GetKontoID returns the account chosen in the dialog.
        QCOMPARE(dialog->GetKontoID(), QStringLiteral("KN000001"));
    }

    // Keyboard only: after a button's command the focus stays on the button while it is enabled
    // and goes to the list otherwise; it never moves on to Cancel, which, with no account open,
    // would end the program at the next Space.
    void focusStaysAfterCommands_data()
    {
        QTest::addColumn<int>("selectKey");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("editor"); // how the account editor is closed
        QTest::addColumn<QStringList>("focus"); // after each press of Space
        // End selects the last row; the first Space moves it to the middle with Up still enabled,
        // the second moves it to the top, which disables Up and sends the focus to the list, and a
        // third Space leaves it there.
        QTest::newRow("up to the top") << int(Qt::Key_End) << "Button_Up" << ""
                                       << QStringList({"Button_Up", "ListBox_Konten", "ListBox_Konten"});
        // Home selects the first row; Down moves it to the middle, then to the bottom, where Down
        // is disabled and the focus moves to the list.
        QTest::newRow("down to the bottom") << int(Qt::Key_Home) << "Button_Down" << ""
                                            << QStringList({"Button_Down", "ListBox_Konten"});
        QTest::newRow("edit, Ctrl+S") << int(Qt::Key_End) << "Button_Edit" << "Ctrl+S"
                                      << QStringList({"Button_Edit", "Button_Edit"});
        QTest::newRow("edit, OK") << int(Qt::Key_Home) << "Button_Edit" << "OK" << QStringList({"Button_Edit"});
        QTest::newRow("edit, cancelled") << int(Qt::Key_Home) << "Button_Edit" << "Cancel" << QStringList({"Button_Edit"});
        QTest::newRow("add, Ctrl+S") << int(Qt::Key_End) << "Button_Add" << "Ctrl+S" << QStringList({"Button_Add"});
        // Deleting the last row leaves nothing selected, so Delete is disabled and the focus goes
        // to the list.
        QTest::newRow("delete") << int(Qt::Key_End) << "Button_Delete" << "" << QStringList({"ListBox_Konten"});
    }
    void focusStaysAfterCommands()
    {
        QFETCH(int, selectKey);
        QFETCH(QString, button);
        QFETCH(QString, editor);
        QFETCH(QStringList, focus);
        AddThreeAccounts();
        TBoxRecorder boxes;
        auto dialog = Open();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QTest::keyClick(dialog->focusWidget(), Qt::Key(selectKey));
        // Tabs from the list to the button under test, so every later Space goes to that button.
        TabTo(dialog.get(), button);
        int added = 0;
        for (const QString &expected : focus) {
            if (!editor.isEmpty()) {
                // The handler types a name only when the field is empty, which here is Add,
                // numbering them "Depot 1" onwards, then closes the editor with Ctrl+S or with
                // Space on Button_OK or Button_Cancel.
                AnswerNextDialog<TDLG_Konto>([editor, &added](TDLG_Konto *konto) {
                    auto *name = konto->findChild<QLineEdit *>("Edit_Bezeichnung");
                    if (name->text().isEmpty())
                        QTest::keyClicks(name, QStringLiteral("Depot %1").arg(++added));
                    if (editor == "Ctrl+S")
                        QTest::keyClick(name, Qt::Key_S, Qt::ControlModifier);
                    else
                        QTest::keyClick(konto->findChild<QPushButton *>("Button_" + editor), Qt::Key_Space);
                });
            }
            if (button == "Button_Delete") {
                // Both questions for the selected last row are answered Yes before each Space.
                boxes.Expect(DeleteQuestion("Sparbuch|Volksbank"), mbYes);
                boxes.Expect(SureQuestion("Sparbuch|Volksbank"), mbYes);
            }
            // Space presses whichever control has the focus; the expected name is checked after
            // each press.
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Space);
            QCOMPARE(FocusName(dialog.get()), expected);
            QVERIFY(dialog->isVisible());
        }
        // After the whole sequence the dialog was never closed and no account was opened, so no
        // Space reached Cancel or Open.
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(Var().CurrentKontoID, QString());
        // On failure, prints the unexpected box texts joined with "|".
        QVERIFY2(boxes.AllAsExpected(), qPrintable(boxes.Unexpected().join(u'|')));
    }

    // Open by button, double click or Enter sets the open account and closes with OK.
    void openAccount_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("button") << "button";
        QTest::newRow("double click") << "double click";
        QTest::newRow("Enter") << "Enter";
    }
    void openAccount()
    {
        QFETCH(QString, way);
        AddThreeAccounts();
        Var().CurrentKontoID = "KN000001";
        TBoxRecorder boxes;
        auto dialog = Open();
        // Every way acts on the third row, which the click selects first.
        ClickRow(dialog.get(), 2);
        if (way == "button") {
            Click(dialog.get(), "Button_Open");
        } else if (way == "double click") {
            QListWidget *list = List(dialog.get());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
        } else {
            // Return goes to the list, as a user pressing Enter in it would.
            QTest::keyClick(List(dialog.get()), Qt::Key_Return);
        }
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->GetKontoID(), QStringLiteral("KN000003"));
        // The caller makes it the open account.
        QCOMPARE(Var().CurrentKontoID, QStringLiteral("KN000001"));
        QCOMPARE(boxes.Unexpected(), QStringList());
    }

    // Without a selection Open is disabled and Enter does nothing.
    void openWithoutSelection()
    {
        AddThreeAccounts();
        TBoxRecorder boxes;
        auto dialog = Open();
        QVERIFY(!Child<QPushButton>(dialog.get(), "Button_Open")->isEnabled());
        QTest::keyClick(List(dialog.get()), Qt::Key_Return);
        // A double click while nothing is selected; the checks below show it neither opened an
        // account, showed a box nor closed the dialog.
        QTest::mouseDClick(List(dialog.get())->viewport(), Qt::LeftButton, {}, QPoint(100, 250));
        QCOMPARE(boxes.Shown.size(), 0);
        QVERIFY(dialog->isVisible());
        QCOMPARE(Var().CurrentKontoID, QString());
    }

    // Cancel only closes; ending the program when no account is open is the caller's part.
    void cancel_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("button, account open") << "KN000001" << false;
        QTest::newRow("Esc, account open") << "KN000001" << true;
        QTest::newRow("button, none open") << "" << false;
    }
    void cancel()
    {
        QFETCH(QString, current);
        QFETCH(bool, byEscape);
        AddThreeAccounts();
        Var().CurrentKontoID = current;
        auto dialog = Open();
        // A row is selected before closing, so the test shows Cancel ignores the selection.
        ClickRow(dialog.get(), 2);
        if (byEscape)
            QTest::keyClick(List(dialog.get()), Qt::Key_Escape);
        else
            Click(dialog.get(), "Button_Cancel");
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(!dialog->isVisible());
        // The open ID is still the one the dialog started with, empty included.
        QCOMPARE(dialog->GetOpenKontoID(), current);
    }

    void failingListQueryRaises()
    {
        // Without Buchungen the dialog's loading query fails, and its constructor must throw
        // EDatabaseError; here it is built without the current-ID argument.
        FDatabase->Exec("DROP TABLE Buchungen");
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, TDLG_Konten(nullptr, FDatabase->Connection, FLogos));
    }

    void helpShowsAccountsTopic()
    {
        // Help is looked up from this file name set before the dialog opens.
        Var().HelpFileName = QCoreApplication::applicationDirPath() + "/Morva.chm";
        auto dialog = Open();
        Click(dialog.get(), "Button_Help");
        QVERIFY(THelpViewer::Current());
        auto *browser = THelpViewer::Current()->findChild<QTextBrowser *>("TextBrowser_Help");
        QVERIFY(browser);
        // QVERIFY2 prints the actual source when the check fails.
        QVERIFY2(browser->source().toString().contains("1002"), qPrintable(browser->source().toString()));
        // THelpViewer::Current() is reached statically, so the viewer is closed to keep it from
        // staying open into later tests.
        THelpViewer::Current()->close();
    }
};

MORVA_TEST_MAIN(Test_accounts_manager)
#include "tst_accounts_manager.moc"
