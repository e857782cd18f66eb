/*
 * Drives the account dialog TDLG_Konto against a temporary accounts database that init creates
 * anew for every test and cleanup drops. Open builds a dialog over that database's connection and
 * the shared symbol list and shows it without blocking, so each test can type into it with
 * TypeInto, press OK with ClickOK and then read back both the controls, through Fields, and the
 * stored row, through Readable. Message boxes are caught by a TBoxRecorder that the test creates
 * before opening the dialog; the test announces the boxes it expects and checks Unexpected or
 * AllAsExpected at the end.
 */
#include "TestSupport.h"

#include "AccountsTestDatabase.h"
#include "ui/accounts/Unit_DLG_Konto.h"
#include "core/session/Unit_Var.h"
#include "ui/controls/ImageList.h"
#include "ui/platform/HelpViewer.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>

using TestSupport::TBoxRecorder;

namespace {

// Text of the box shown when the name is empty or only blanks.
const QString EmptyNameText = QStringLiteral("Bitte geben Sie eine Bezeichnung für das Konto an!");
// Second box of a failed save, shown after the position error.
const QString NotSavedText = QStringLiteral("Kontodaten konnten nicht gespeichert werden!");
// Indices 4 to 7 (Inhaber, Bank, IBAN, BIC) are the hidden fields that Readable decodes; the other
// tests index stored rows by this order.
const QStringList AllColumns{"Konto_ID", "PositionNr", "Bezeichnung", "Logo", "Inhaber", "Bank", "IBAN", "BIC", "Bemerkung"};

template <typename T>
T *Child(QWidget *dialog, const char *name)
{
    T *child = dialog->findChild<T *>(QLatin1String(name));
    // qFatal ends the whole test program, so a renamed control stops at once instead of failing
    // later on a null pointer.
    if (!child)
        qFatal("control %s is missing", name);
    return child;
}

// The account's values in the order of AllColumns, with the hidden fields made readable.
QStringList Readable(QStringList row)
{
    // The tests expect ScrambleText, applied to a stored hidden value, to give back the typed
    // text.
    for (const int column : {4, 5, 6, 7})
        row[column] = ScrambleText(row[column]);
    return row;
}

// The dialog's fields: name, holder, bank, IBAN, BIC, symbol index, note.
QStringList Fields(QWidget *dialog)
{
    // The order matters because the tests compare the result with literal lists; the symbol index
    // is given as its number text.
    return {Child<QLineEdit>(dialog, "Edit_Bezeichnung")->text(), Child<QLineEdit>(dialog, "Edit_Inhaber")->text(),
            Child<QComboBox>(dialog, "ComboBox_Bank")->currentText(), Child<QLineEdit>(dialog, "Edit_IBAN")->text(),
            Child<QLineEdit>(dialog, "Edit_BIC")->text(),
            QString::number(Child<QComboBox>(dialog, "ComboBox_Logo")->currentIndex()),
            Child<QPlainTextEdit>(dialog, "Memo_Bemerkung")->toPlainText()};
}

void TypeInto(QWidget *control, const QString &text)
{
    control->setFocus();
    // Only line edits and the combo's edit are cleared; a plain text editor keeps its text, so
    // noteLineBreaks can append at the cursor.
    if (auto *combo = qobject_cast<QComboBox *>(control))
        combo->lineEdit()->clear();
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        edit->clear();
    // QTest types Latin-1 only; other characters arrive as key events that carry only their text.
    for (const QChar c : text) {
        // A newline is sent as Return, so a plain text editor starts a new block.
        if (c == u'\n') {
            QTest::keyClick(control, Qt::Key_Return);
        } else if (c.unicode() < 0x80) {
            // ASCII characters go through QTest as ordinary key clicks.
            QTest::keyClick(control, char(c.unicode()));
        } else {
            // Only a press is sent; the event carries the character as text and no key code.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(control, &press);
        }
    }
}

// A real mouse click on the button, so the save runs the same way it does for a user.
void ClickOK(QWidget *dialog) { QTest::mouseClick(Child<QPushButton>(dialog, "Button_OK"), Qt::LeftButton); }

} // namespace

class Test_account_editor : public QObject {
    Q_OBJECT

    std::unique_ptr<TAccountsTestDatabase> FDatabase;
    // One symbol list serves every dialog of the test object; the dialog offers 14 entries built
    // from it.
    TImageList FLogos = CreateLogoImages();

    // An empty identifier opens the dialog for a new account. The returned pointer owns the
    // dialog, so a dialog opened in a single expression is destroyed at the end of that
    // expression.
    std::unique_ptr<TDLG_Konto> Open(const QString &kontoID)
    {
        auto dialog = std::make_unique<TDLG_Konto>(nullptr, kontoID, FDatabase->Connection, FLogos);
        dialog->show();
        return dialog;
    }

private slots:
    // A fresh database for each test, so the first new account is always KN000001.
    void init() { FDatabase = std::make_unique<TAccountsTestDatabase>(); }
    // The dialogs are locals of the test slots, so they are gone before the database they use is
    // dropped here.
    void cleanup() { FDatabase.reset(); }

    // A note is stored with CR LF line breaks; one that is not edited stays as it was stored.
    void noteLineBreaks_data() { TestSupport::NoteLineBreakRows(); }
    void noteLineBreaks()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        // Argument order of AddKonto: identifier, position, name, symbol, bank, holder, IBAN, BIC,
        // note.
        FDatabase->AddKonto("KN000001", 1, "Kasse", 0, "", "", "", "", stored);
        auto dialog = Open("KN000001");
        auto *memo = Child<QPlainTextEdit>(dialog.get(), "Memo_Bemerkung");
        // Both CR LF and a lone LF start a new line: "a\r\nb" and "a\nb" each show as 2 blocks.
        QCOMPARE(memo->blockCount(), int(stored.count(u'\n')) + 1);
        memo->setFocus();
        // Ctrl+End puts the cursor after the last character, so the typed text is appended.
        QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
        TypeInto(memo, typed);
        ClickOK(dialog.get());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // For example, stored "a\nb" plus typed "c" is saved as "a\r\nbc", while "a\nb" with
        // nothing typed is saved unchanged.
        QCOMPARE(FDatabase->KontoRow("KN000001", {"Bemerkung"}), QStringList{saved});
    }

    void layoutAndTabOrder()
    {
        auto dialog = Open(QString());
        // The size in pixels holds because main sets AA_Use96Dpi.
        QCOMPARE(dialog->size(), QSize(577, 314));
        QCOMPARE(dialog->palette().color(QPalette::Window), QColor(0xF1, 0xF1, 0xF1));
        const QList<std::pair<const char *, QRect>> places{
            {"Edit_Bezeichnung", QRect(16, 40, 266, 24)}, {"Edit_Inhaber", QRect(16, 88, 266, 24)},
            {"ComboBox_Bank", QRect(16, 136, 266, 24)},   {"Edit_IBAN", QRect(16, 184, 266, 24)},
            {"Edit_BIC", QRect(16, 232, 266, 24)},        {"ComboBox_Konten", QRect(297, 40, 265, 24)},
            {"Memo_Bemerkung", QRect(297, 136, 265, 120)}, {"Button_OK", QRect(385, 273, 83, 25)},
            {"Button_Cancel", QRect(474, 273, 88, 25)},   {"Button_Help", QRect(16, 273, 26, 25)}};
        for (const auto &[name, place] : places)
            QCOMPARE(Child<QWidget>(dialog.get(), name)->geometry(), place);
        QCOMPARE(Child<QWidget>(dialog.get(), "ComboBox_Logo")->pos(), QPoint(502, 82));
        QCOMPARE(Child<QWidget>(dialog.get(), "ComboBox_Logo")->width(), 60);
        QCOMPARE(Child<QLabel>(dialog.get(), "Label_Logo")->pos(), QPoint(448, 91));
        QCOMPARE(Child<QLabel>(dialog.get(), "Label_Konten")->text(), QStringLiteral("Daten von einem anderen Konto übernehmen:"));
        QCOMPARE(Child<QWidget>(dialog.get(), "Button_OK")->toolTip(), QStringLiteral("Kontodaten speichern (Strg+S)"));

        const QStringList order{"Edit_Bezeichnung", "Edit_Inhaber", "ComboBox_Bank", "Edit_IBAN",
                                "Edit_BIC",         "ComboBox_Konten", "ComboBox_Logo", "Memo_Bemerkung",
                                "Button_OK",        "Button_Cancel", "Button_Help"};
        // Each name in the list must be the next focusable listed control after the one before it.
        for (int i = 1; i < order.size(); ++i) {
            QWidget *next = Child<QWidget>(dialog.get(), order[i - 1].toLatin1())->nextInFocusChain();
            // Skips widgets that take no focus or are not in the list, such as labels and the
            // inner parts of controls.
            while (next->focusPolicy() == Qt::NoFocus || !order.contains(next->objectName()))
                next = next->nextInFocusChain();
            QCOMPARE(next->objectName(), order[i]);
        }
    }

    void choicesOfBankAndSymbol()
    {
        auto dialog = Open(QString());
        auto *bank = Child<QComboBox>(dialog.get(), "ComboBox_Bank");
        QStringList names;
        for (int i = 0; i < bank->count(); ++i)
            names.append(bank->itemText(i));
        QCOMPARE(names, QStringList({"Commerzbank", "Deutsche Bank", "Deutsche Postbank", "Dresdner Bank",
                                     "Kreissparkasse", "Landesbank", "Landessparkasse", "Postbank", "Raiffeisenbank",
                                     "Raiffeisen-Volksbank", "Sparda-Bank", "Sparkasse", "Stadtsparkasse", "Volksbank",
                                     "Volksbank Raiffeisenbank", "Volks- und Raiffeisenbank", "VR Bank"}));
        QVERIFY(bank->isEditable());
        QCOMPARE(bank->maxVisibleItems(), 12);

        auto *logo = Child<QComboBox>(dialog.get(), "ComboBox_Logo");
        // 14 symbols, indices 0 to 13; each drop-down entry is 28 pixels high.
        QCOMPARE(logo->count(), 14);
        QCOMPARE(logo->itemDelegate()->sizeHint(QStyleOptionViewItem(), logo->model()->index(0, 0)).height(), 28);
        QVERIFY(!Child<QComboBox>(dialog.get(), "ComboBox_Konten")->isEditable());
    }

    // A symbol entry: light blue when selected, white otherwise, the symbol at 4,2; an index
    // outside the symbols draws nothing.
    void symbolEntryDrawing_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QColor>("ground");
        QTest::newRow("selected") << 3 << true << QColor(0xCD, 0xE6, 0xF7);
        QTest::newRow("not selected") << 13 << false << QColor(Qt::white);
        // Index 14 lies past the last symbol, so nothing is drawn and the black fill stays.
        QTest::newRow("outside") << 14 << true << QColor(Qt::black);
    }
    void symbolEntryDrawing()
    {
        QFETCH(int, index);
        QFETCH(bool, selected);
        QFETCH(QColor, ground);
        // 60 by 28 matches the width of the symbol box and the height of an entry.
        QImage image(60, 28, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        TLogoItemDelegate::PaintLogoEntry(painter, image.rect(), FLogos, index, selected);
        painter.end();
        // (1,1) lies left of and above the symbol, which starts at 4,2, and (50,20) lies right of
        // it, so both show the background.
        QCOMPARE(image.pixelColor(1, 1), ground);
        QCOMPARE(image.pixelColor(50, 20), ground);
        if (index < 14) {
            QImage symbol = FLogos.Image(index).toImage();
            QCOMPARE(symbol.size(), QSize(24, 24));
            // A fully opaque pixel of the symbol shows unchanged at its place.
            const QPoint opaque(12, 12);
            QCOMPARE(symbol.pixelColor(opaque).alpha(), 255);
            // The symbol pixel at 12,12 is expected at 16,14 of the entry.
            QCOMPARE(image.pixelColor(opaque + QPoint(4, 2)).rgb(), symbol.pixelColor(opaque).rgb());
        }
    }

    void titleFollowsIdentifier()
    {
        FDatabase->AddKonto("KN000001", 1, "Kasse");
        QCOMPARE(Open(QString())->windowTitle(), QStringLiteral("Neues Konto"));
        // Each dialog here is a temporary and closes at the end of its line.
        QCOMPARE(Open("KN000001")->windowTitle(), QStringLiteral("Kontodaten bearbeiten"));
    }

    // Texts are stored as typed; holder, bank, IBAN and BIC never readable.
    void savesNewAccount_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("holder");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QString>("bic");
        QTest::addColumn<int>("logo");
        QTest::addColumn<QString>("note");
        QTest::newRow("plain") << "Girokonto" << "Erika Mustermann" << "Sparkasse" << "DE02120300000000202051"
                               << "BYLADEM1001" << 5 << "Haupt";
        // Leading and trailing blanks must survive the save and come back unchanged.
        QTest::newRow("leading blanks kept") << "  Kasse " << " Max" << "Eigene Bank " << " DE 12" << "X " << 13 << "";
        QTest::newRow("quotes") << "Konto \"A\" und 'B'" << "O'Neil \"Jr\"" << "Bank \"x\"" << "'1'" << "\"" << 0
                                << "Sagte \"Hallo\"";
        // Values that equal column names must be stored as plain text.
        QTest::newRow("column names") << "Bank" << "Inhaber" << "IBAN" << "BIC" << "Bezeichnung" << 7 << "Bemerkung";
        // These characters reach the controls through TypeInto's branch for non-ASCII text.
        QTest::newRow("non-Latin") << "Счёт Ünïcødé 口座" << "Ζωή" << "Банк" << "ÄÖÜ" << "ß€" << 9 << "日本語";
        QTest::newRow("line breaks in note") << "Sparbuch" << "" << "" << "" << "" << 9 << "Zeile 1\nZeile 2\n\nZeile 4";
        QTest::newRow("bar in name") << "Haus|halt" << "" << "VR Bank" << "" << "" << 11 << "";
        QTest::newRow("bank not in the list") << "Depot" << "" << "Meine kleine Bank" << "" << "" << 2 << "";
    }
    void savesNewAccount()
    {
        QFETCH(QString, name);
        QFETCH(QString, holder);
        QFETCH(QString, bank);
        QFETCH(QString, iban);
        QFETCH(QString, bic);
        QFETCH(int, logo);
        QFETCH(QString, note);
        // The recorder exists before the dialog, so every box the save shows is recorded.
        TBoxRecorder boxes;
        auto dialog = Open(QString());
        TypeInto(Child<QLineEdit>(dialog.get(), "Edit_Bezeichnung"), name);
        TypeInto(Child<QLineEdit>(dialog.get(), "Edit_Inhaber"), holder);
        TypeInto(Child<QComboBox>(dialog.get(), "ComboBox_Bank"), bank);
        TypeInto(Child<QLineEdit>(dialog.get(), "Edit_IBAN"), iban);
        TypeInto(Child<QLineEdit>(dialog.get(), "Edit_BIC"), bic);
        // The symbol is chosen by index, not typed.
        Child<QComboBox>(dialog.get(), "ComboBox_Logo")->setCurrentIndex(logo);
        TypeInto(Child<QPlainTextEdit>(dialog.get(), "Memo_Bemerkung"), note);
        ClickOK(dialog.get());

        QCOMPARE(boxes.Unexpected(), QStringList());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // The first account of an empty database gets KN000001 and position 1.
        QCOMPARE(dialog->GetKontoID(), QStringLiteral("KN000001"));
        const QStringList stored = FDatabase->KontoRow("KN000001", AllColumns);
        // Line breaks are stored as CR LF.
        const QString storedNote = QString(note).replace("\n", "\r\n");
        // Comparing the decoded row shows that every typed text is stored exactly.
        QCOMPARE(Readable(stored), QStringList({"KN000001", "1", name, QString::number(logo), holder, bank, iban, bic, storedNote}));
        for (const int column : {4, 5, 6, 7}) {
            // Empty values are skipped, so only non-empty hidden values must differ from their
            // readable form.
            if (!stored[column].isEmpty())
                QVERIFY2(stored[column] != Readable(stored)[column], qPrintable(AllColumns[column]));
        }

        // Opened again, the account shows exactly what was typed.
        auto again = Open("KN000001");
        // The editor shows the note with LF again, as it was typed.
        QCOMPARE(Fields(again.get()), QStringList({name, holder, bank, iban, bic, QString::number(logo), note}));
    }

    void newAccountFollowsHighestNumberAndPosition()
    {
        FDatabase->AddKonto("KN000001", 1, "Eins");
        // With KN000005 and position 7 as the highest values, the new account gets KN000006 and
        // position 8; KN000002 to KN000004 are not reused.
        FDatabase->AddKonto("KN000005", 7, "Fünf");
        auto dialog = Open(QString());
        TypeInto(Child<QLineEdit>(dialog.get(), "Edit_Bezeichnung"), "Neu");
        ClickOK(dialog.get());
        QCOMPARE(dialog->GetKontoID(), QStringLiteral("KN000006"));
        QCOMPARE(FDatabase->KontoRow("KN000006", {"PositionNr"}), QStringList({"8"}));
    }

    // Editing changes the edited row only and leaves its position alone.
    void savesExistingAccount()
    {
        // AddKonto takes bank before holder, unlike AllColumns.
        FDatabase->AddKonto("KN000001", 4, "Alt", 3, "Postbank", "Hans", "DE1", "PBNK", "Notiz");
        FDatabase->AddKonto("KN000002", 9, "Andere", 1, "Commerzbank", "Eva", "DE2", "COBA", "x");
        // The raw row of the other account, compared later to show it is left untouched.
        const QStringList other = FDatabase->KontoRow("KN000002", AllColumns);
        TBoxRecorder boxes;
        auto dialog = Open("KN000001");
        QCOMPARE(Fields(dialog.get()), QStringList({"Alt", "Hans", "Postbank", "DE1", "PBNK", "3", "Notiz"}));
        // TypeInto clears the field first, so the name is replaced, not extended.
        TypeInto(Child<QLineEdit>(dialog.get(), "Edit_Bezeichnung"), "Bank");
        TypeInto(Child<QComboBox>(dialog.get(), "ComboBox_Bank"), "Sparda-Bank");
        Child<QComboBox>(dialog.get(), "ComboBox_Logo")->setCurrentIndex(12);
        ClickOK(dialog.get());

        QCOMPARE(boxes.Unexpected(), QStringList());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->GetKontoID(), QStringLiteral("KN000001"));
        // Position 4 stays; only the name, bank and symbol change.
        QCOMPARE(Readable(FDatabase->KontoRow("KN000001", AllColumns)),
                 QStringList({"KN000001", "4", "Bank", "12", "Hans", "Sparda-Bank", "DE1", "PBNK", "Notiz"}));
        QCOMPARE(FDatabase->KontoRow("KN000002", AllColumns), other);
        // Still two rows, so the edit did not insert a new account.
        QCOMPARE(FDatabase->Column("SELECT count(*) FROM Konten"), QStringLiteral("2"));
    }

    // Saving without a change gives back the stored row, whatever line ends the note has.
    void unchangedAccountStaysUnchanged_data()
    {
        QTest::addColumn<QString>("note");
        // A trailing CR LF must also survive a save without changes.
        QTest::newRow("CR LF") << "Zeile 1\r\nZeile 2\r\n";
        QTest::newRow("quotes and tabs") << "\"a\"\t'b'";
    }
    void unchangedAccountStaysUnchanged()
    {
        QFETCH(QString, note);
        FDatabase->AddKonto("KN000001", 1, " Name \"x\" ", 8, "Bank", "Inhaber", "IBAN", "BIC", note);
        const QStringList before = FDatabase->KontoRow("KN000001", AllColumns);
        auto dialog = Open("KN000001");
        ClickOK(dialog.get());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // The raw stored row, hidden fields included, must come back byte for byte.
        QCOMPARE(FDatabase->KontoRow("KN000001", AllColumns), before);
    }

    void cancelStoresNothing()
    {
        FDatabase->AddKonto("KN000001", 1, "Kasse");
        auto dialog = Open("KN000001");
        TypeInto(Child<QLineEdit>(dialog.get(), "Edit_Bezeichnung"), "Geändert");
        // Escape rejects the dialog, so nothing is saved.
        QTest::keyClick(Child<QLineEdit>(dialog.get(), "Edit_Bezeichnung"), Qt::Key_Escape);
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(FDatabase->Column("SELECT Bezeichnung FROM Konten"), QStringLiteral("Kasse"));
    }

    void blankNameRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        // A name of blanks only is refused like an empty one.
        QTest::newRow("blanks") << "    ";
    }
    void blankNameRefused()
    {
        QFETCH(QString, name);
        TBoxRecorder boxes;
        boxes.Expect(EmptyNameText);
        auto dialog = Open(QString());
        TypeInto(Child<QLineEdit>(dialog.get(), "Edit_Bezeichnung"), name);
        TypeInto(Child<QLineEdit>(dialog.get(), "Edit_IBAN"), "DE99");
        ClickOK(dialog.get());
        QVERIFY(boxes.AllAsExpected());
        // The refusal is shown as an error box.
        QCOMPARE(boxes.Shown.first().Kind, TMsgDlgType::mtError);
        // The dialog stays open with its input, and neither an identifier nor a row is created.
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->GetKontoID(), QString());
        QCOMPARE(Child<QLineEdit>(dialog.get(), "Edit_Bezeichnung")->text(), name);
        QCOMPARE(Child<QLineEdit>(dialog.get(), "Edit_IBAN")->text(), QStringLiteral("DE99"));
        QCOMPARE(FDatabase->Column("SELECT count(*) FROM Konten"), QStringLiteral("0"));
    }

    void storedSymbolIndex_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("shown");
        // Values outside 0 to 13, text and null all show symbol 0; 13 and 6 show as stored.
        QTest::newRow("-1") << QVariant(-1) << 0;
        QTest::newRow("14") << QVariant(14) << 0;
        QTest::newRow("text") << QVariant("abc") << 0;
        QTest::newRow("null") << QVariant() << 0;
        QTest::newRow("13") << QVariant(13) << 13;
        QTest::newRow("6") << QVariant(6) << 6;
    }
    void storedSymbolIndex()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, shown);
        FDatabase->AddKonto("KN000001", 1, "Kasse", stored);
        QCOMPARE(Child<QComboBox>(Open("KN000001").get(), "ComboBox_Logo")->currentIndex(), shown);
    }

    // The choice lists "-" and every other account by position; choosing one copies its
    // holder, bank, IBAN and BIC readable and leaves name, symbol and note alone.
    void copiesFromOtherAccount()
    {
        // Positions 2, 1 and 3 give the choice the order Erster, Zweiter; the edited account
        // Dieses is not offered.
        FDatabase->AddKonto("KN000001", 2, "Zweiter", 4, "Postbank", "Eva Beispiel", "DE11 2222", "PBNKDEFF");
        FDatabase->AddKonto("KN000002", 1, "Erster", 1, "Commerzbank", "Otto \"O\"", "DE33", "COBADEFF");
        FDatabase->AddKonto("KN000003", 3, "Dieses", 6, "Volksbank", "Ich", "DE55", "GENODE");
        TBoxRecorder boxes;
        auto dialog = Open("KN000003");
        auto *choice = Child<QComboBox>(dialog.get(), "ComboBox_Konten");
        QStringList entries;
        for (int i = 0; i < choice->count(); ++i)
            entries.append(choice->itemText(i));
        QCOMPARE(entries, QStringList({"-", "Erster", "Zweiter"}));
        QCOMPARE(choice->currentIndex(), 0);
        QCOMPARE(Fields(dialog.get()), QStringList({"Dieses", "Ich", "Volksbank", "DE55", "GENODE", "6", ""}));

        // The note is typed before copying, to show that copying leaves it alone.
        TypeInto(Child<QPlainTextEdit>(dialog.get(), "Memo_Bemerkung"), "bleibt");
        choice->setFocus();
        // Moving the selection with Down copies the chosen account at once.
        QTest::keyClick(choice, Qt::Key_Down);
        QCOMPARE(choice->currentIndex(), 1);
        QCOMPARE(Fields(dialog.get()), QStringList({"Dieses", "Otto \"O\"", "Commerzbank", "DE33", "COBADEFF", "6", "bleibt"}));
        QTest::keyClick(choice, Qt::Key_Down);
        QCOMPARE(Fields(dialog.get()), QStringList({"Dieses", "Eva Beispiel", "Postbank", "DE11 2222", "PBNKDEFF", "6", "bleibt"}));
        QTest::keyClick(choice, Qt::Key_Home);
        QCOMPARE(choice->currentIndex(), 0);
        // Going back to "-" copies nothing, so the fields keep the last copy.
        QCOMPARE(Fields(dialog.get()), QStringList({"Dieses", "Eva Beispiel", "Postbank", "DE11 2222", "PBNKDEFF", "6", "bleibt"}));
        QCOMPARE(boxes.Unexpected(), QStringList());

        // A new account lists all accounts.
        QCOMPARE(Child<QComboBox>(Open(QString()).get(), "ComboBox_Konten")->count(), 4);
    }

    // Ctrl+S saves wherever the focus is and whatever other modifier is held.
    void ctrlSSaves_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("modifiers");
        const QList<std::pair<const char *, Qt::KeyboardModifiers>> modifiers{
            {"Ctrl", Qt::ControlModifier},
            {"Ctrl+Shift", Qt::ControlModifier | Qt::ShiftModifier},
            {"Ctrl+Alt", Qt::ControlModifier | Qt::AltModifier},
            {"Ctrl+Shift+Alt", Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier}};
        // Five controls times four modifier sets give 20 rows.
        for (const char *control : {"Edit_Bezeichnung", "Memo_Bemerkung", "ComboBox_Bank", "ComboBox_Logo", "Button_Cancel"}) {
            for (const auto &[name, mods] : modifiers)
                QTest::addRow("%s %s", control, name) << QString::fromLatin1(control) << int(mods);
        }
    }
    void ctrlSSaves()
    {
        QFETCH(QString, control);
        QFETCH(int, modifiers);
        auto dialog = Open(QString());
        TypeInto(Child<QLineEdit>(dialog.get(), "Edit_Bezeichnung"), "Kasse");
        auto *target = Child<QWidget>(dialog.get(), control.toLatin1());
        target->setFocus();
        // The keys of an editable combo box go to its line edit, so the key is sent there.
        QWidget *receiver = control == "ComboBox_Bank" ? Child<QComboBox>(dialog.get(), "ComboBox_Bank")->lineEdit() : target;
        QTest::keyClick(receiver, Qt::Key_S, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(FDatabase->Column("SELECT Bezeichnung FROM Konten"), QStringLiteral("Kasse"));
    }

    void plainSIsTyped()
    {
        auto dialog = Open(QString());
        auto *note = Child<QPlainTextEdit>(dialog.get(), "Memo_Bemerkung");
        note->setFocus();
        // Neither s nor S without Ctrl saves; both are typed into the note.
        QTest::keyClicks(note, "sS");
        QCOMPARE(note->toPlainText(), QStringLiteral("sS"));
        QVERIFY(dialog->isVisible());
        QCOMPARE(FDatabase->Column("SELECT count(*) FROM Konten"), QStringLiteral("0"));
    }

    // A position of 0 (the largest present is -1) is refused with both messages; the account
    // stays new, and a later OK saves it with a fresh identifier.
    void positionErrorKeepsAccountNew()
    {
        FDatabase->AddKonto("KN000001", -1, "Minus");
        TBoxRecorder boxes;
        // The position error comes first, then the general failure box.
        boxes.Expect(QStringLiteral("Fehler beim Erstellen der \"PositionNr\"!"));
        boxes.Expect(NotSavedText);
        auto dialog = Open(QString());
        TypeInto(Child<QLineEdit>(dialog.get(), "Edit_Bezeichnung"), "Neu");
        ClickOK(dialog.get());
        QVERIFY(boxes.AllAsExpected());
        QCOMPARE(boxes.Shown.size(), 2);
        QCOMPARE(boxes.Shown[0].Text, QStringLiteral("Fehler beim Erstellen der \"PositionNr\"!"));
        QVERIFY(dialog->isVisible());
        // The failed save leaves the dialog on a new account, with no identifier.
        QCOMPARE(dialog->GetKontoID(), QString());
        QCOMPARE(FDatabase->Column("SELECT count(*) FROM Konten"), QStringLiteral("1"));

        // With the highest position at 3, the next OK stores position 4 under KN000002; the failed
        // try used up no identifier.
        FDatabase->Exec("UPDATE Konten SET PositionNr=3");
        ClickOK(dialog.get());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->GetKontoID(), QStringLiteral("KN000002"));
        QCOMPARE(FDatabase->KontoRow("KN000002", {"PositionNr", "Bezeichnung"}), QStringList({"4", "Neu"}));
    }

    // A failing INSERT or UPDATE reaches the default error display; the dialog stays open with
    // what was typed, and a new account stays new.
    void failingStatementKeepsDialogOpen_data()
    {
        QTest::addColumn<QString>("kontoID");
        QTest::addColumn<QString>("trigger");
        QTest::newRow("insert") << "" << "BEFORE INSERT";
        QTest::newRow("update") << "KN000001" << "BEFORE UPDATE";
    }
    void failingStatementKeepsDialogOpen()
    {
        QFETCH(QString, kontoID);
        QFETCH(QString, trigger);
        FDatabase->AddKonto("KN000001", 1, "Kasse");
        // The trigger aborts the statement with the message "gesperrt", which the expected box
        // must show.
        FDatabase->Exec("CREATE TRIGGER Sperre " + trigger + " ON Konten BEGIN SELECT RAISE(ABORT,'gesperrt'); END");
        TBoxRecorder boxes;
        boxes.Expect(QStringLiteral("gesperrt"));
        auto dialog = Open(kontoID);
        TypeInto(Child<QLineEdit>(dialog.get(), "Edit_Bezeichnung"), "Neuer Name");
        ClickOK(dialog.get());
        QVERIFY(boxes.AllAsExpected());
        QCOMPARE(boxes.Shown.first().Kind, TMsgDlgType::mtError);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->GetKontoID(), kontoID);
        QCOMPARE(Child<QLineEdit>(dialog.get(), "Edit_Bezeichnung")->text(), QStringLiteral("Neuer Name"));
        // The only row still holds its old identifier and name.
        QCOMPARE(FDatabase->Column("SELECT Konto_ID || ':' || Bezeichnung FROM Konten"), QStringLiteral("KN000001:Kasse"));

        FDatabase->Exec("DROP TRIGGER Sperre");
        ClickOK(dialog.get());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // A new account gets KN000002 because KN000001 already exists.
        const QString saved = kontoID.isEmpty() ? QStringLiteral("KN000002") : kontoID;
        QCOMPARE(dialog->GetKontoID(), saved);
        QCOMPARE(FDatabase->KontoRow(saved, {"Bezeichnung"}), QStringList({"Neuer Name"}));
    }

    void helpShowsAccountsTopic()
    {
        // The help file is looked for next to the test program.
        Var().HelpFileName = QCoreApplication::applicationDirPath() + "/Morva.chm";
        auto dialog = Open(QString());
        QTest::mouseClick(Child<QPushButton>(dialog.get(), "Button_Help"), Qt::LeftButton);
        QVERIFY(THelpViewer::Current());
        auto *browser = THelpViewer::Current()->findChild<QTextBrowser *>("TextBrowser_Help");
        QVERIFY(browser);
        // The page shown is put into the failure message when it is not the expected one.
        QVERIFY2(browser->source().toString().contains("1002"), qPrintable(browser->source().toString()));
        // Closing the viewer keeps it from being found as current by a later test.
        THelpViewer::Current()->close();
    }
};

MORVA_TEST_MAIN(Test_account_editor)
#include "tst_account_editor.moc"
