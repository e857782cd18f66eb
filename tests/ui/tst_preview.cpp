// The print preview and the printer choice driven through their controls, on a machine where
// no printer can be reached (CUPS_SERVER points at a socket where nothing listens): placement,
// zoom modes, the thumbnail panel, help and Esc, saving as PDF with its file name rules, and a
// long report that is built while the window keeps working.

#include "MainWindowFixture.h"
#include "PreviewSupport.h"
#include "ReportGrid.h"
#include "TestSupport.h"

#include "core/session/Unit_Var.h"
#include "core/settings/IniFile.h"
#include "ui/controls/VLMSnapLine.h"
#include "core/data/Unit_Func.h"
#include "ui/output/PrintPreview.h"
#include "ui/output/ThumbnailPreview.h"
#include "ui/output/Unit_DLG_Preview.h"
#include "ui/output/Unit_DLG_Printer.h"
#include "ui/platform/HelpViewer.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QToolButton>

using TestSupport::AnswerNextDialog;
using TestSupport::AnswerSaveDialog;
using TestSupport::PdfText;
using TestSupport::WaitReady;
using TestSupport::TBoxRecorder;

namespace {

// Looks up a preview toolbar button by object name and returns nullptr when none has that name.
QToolButton *Button(TDLG_Preview &dialog, const char *name)
{
    return dialog.findChild<QToolButton *>(QString::fromLatin1(name));
}

} // namespace

class Test_preview : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void placement();
    void zoomModes();
    void thumbnailPanel();
    void helpAndEscape();
    void noPrinter();
    void pdfFileNames_data();
    void pdfFileNames();
    void pdfOverwrite();
    void pdfUnwritableFolder();
    void longReport();
    void printCommand_data();
    void printCommand();

private:
    // Builds a preview of grid. The no-printer notice is registered with boxes before
    // construction, because it appears while the preview is being created.
    std::unique_ptr<TDLG_Preview> Open(const TStringGridData &grid, TBoxRecorder &boxes);
    // A temporary folder that lives for the whole test run and holds the settings file.
    QTemporaryDir FDir;
};

void Test_preview::initTestCase()
{
    // Settings go to the temporary folder, so the tests never read or write a real settings file.
    Var().IniFileName = FDir.filePath(QStringLiteral("Morva.ini"));
    Var().HelpFileName = QCoreApplication::applicationDirPath() + QStringLiteral("/Morva.chm");
}

// Deleting the file before each test means every test starts without a stored window placement.
void Test_preview::init() { QFile::remove(Var().IniFileName); }

std::unique_ptr<TDLG_Preview> Test_preview::Open(const TStringGridData &grid, TBoxRecorder &boxes)
{
    boxes.Expect(NoPrinterNoticeText());
    auto dialog = std::make_unique<TDLG_Preview>(nullptr);
    // The preview is laid out landscape; noPrinter checks that this yields a paper 29700 wide and
    // 21000 high.
    dialog->CreatePreview(&grid, QStringLiteral("Girokonto"), {"1,00 €", "2,00 €", "-1,00 €"}, QPageLayout::Landscape);
    return dialog;
}

void Test_preview::placement()
{
    TReportGrid grid(3, QStringLiteral("Miete"));
    TBoxRecorder boxes;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        // No stored placement: 800 by 600 in the middle of the screen (as far as it fits).
        auto dialog = Open(grid, boxes);
        // On an available area of 1920 by 1040 the dialog is 800 by 600, placed at (560, 220). On
        // a smaller screen both the size and the position are clamped.
        QCOMPARE(dialog->size(), QSize(800, 600).boundedTo(screen.size()));
        QCOMPARE(dialog->pos(), QPoint(qMax(0, screen.width() / 2 - 400), qMax(0, screen.height() / 2 - 300)));
    }
    {
        TIniFile ini(Var().IniFileName);
        ini.WriteInteger("PREVIEW", "Left", 30);
        // A negative top is stored on purpose; it comes back as 0, while left 30 and the stored
        // size are kept.
        ini.WriteInteger("PREVIEW", "Top", -40);
        ini.WriteInteger("PREVIEW", "Width", 600);
        ini.WriteInteger("PREVIEW", "Height", 520);
    }
    {
        auto dialog = Open(grid, boxes);
        QCOMPARE(dialog->geometry(), QRect(30, 0, 600, 520));
        // Moved, then maximized. When the block ends the dialog is destroyed, and the file read
        // below holds what was written by then.
        dialog->move(50, 60);
        dialog->showMaximized();
        QVERIFY(WaitReady(dialog->Preview()));
    }
    // Closed maximized: only Maximized is written, the last normal placement stays.
    const TIniFile ini(Var().IniFileName);
    QCOMPARE(ini.ReadBool("PREVIEW", "Maximized", false), true);
    QCOMPARE(ini.ReadInteger("PREVIEW", "Left", 0), 30);
    QCOMPARE(ini.ReadInteger("PREVIEW", "Width", 0), 600);
    QVERIFY(boxes.AllAsExpected());
}

void Test_preview::zoomModes()
{
    TReportGrid grid(3, QStringLiteral("Miete"));
    TBoxRecorder boxes;
    auto dialog = Open(grid, boxes);
    dialog->show();
    QVERIFY(WaitReady(dialog->Preview()));
    TPrintPreview *preview = dialog->Preview();
    // The four fit-mode buttons; pressed returns those that are checked, and at most one is
    // expected at a time.
    const QStringList fits = {"TB_PageWidth", "TB_PageHeight", "TB_PageWhole", "TB_ZoomOrg"};
    auto pressed = [&] {
        QStringList names;
        for (const QString &name : fits)
            if (Button(*dialog, qPrintable(name))->isChecked())
                names << name;
        return names;
    };
    QCOMPARE(pressed(), QStringList{"TB_PageWhole"});
    QCOMPARE(preview->ZoomState(), TPrintPreview::zsWholePage);

    // A fit mode makes the page's width or height, at the whole per cent below, fill the view
    // inside its margins of 10 pixels.
    const QSize real(qRound(29700 * 96 / 2540.0), qRound(21000 * 96 / 2540.0));
    // The viewport minus a 10-pixel margin on each side.
    const QSize room = preview->viewport()->size() - QSize(20, 20);
    // Checks that the zoom is the largest whole percent that still fits. For a length of 1123 and
    // a space of 980, zoom 87 gives 977.01, which fits, and 88 gives 988.24, which does not.
    auto fills = [](int length, int zoom, int space) { return length * zoom / 100.0 <= space && length * (zoom + 1) / 100.0 > space; };
    QTest::mouseClick(Button(*dialog, "TB_PageWidth"), Qt::LeftButton);
    QCOMPARE(pressed(), QStringList{"TB_PageWidth"});
    QVERIFY(fills(real.width(), preview->Zoom(), room.width()));
    QTest::mouseClick(Button(*dialog, "TB_PageHeight"), Qt::LeftButton);
    QCOMPARE(pressed(), QStringList{"TB_PageHeight"});
    QVERIFY(fills(real.height(), preview->Zoom(), room.height()));
    QTest::mouseClick(Button(*dialog, "TB_ZoomOrg"), Qt::LeftButton);
    QCOMPARE(pressed(), QStringList{"TB_ZoomOrg"});
    QCOMPARE(preview->Zoom(), 100);

    QTest::mouseClick(Button(*dialog, "TB_ZoomOut"), Qt::LeftButton); // "Vergrößern"
    // Each step changes the zoom by 10 percent, and any manual step clears every fit-mode button.
    QCOMPARE(preview->Zoom(), 110);
    QCOMPARE(pressed(), QStringList());
    QTest::mouseClick(Button(*dialog, "TB_ZoomIn"), Qt::LeftButton); // "Verkleinern"
    QCOMPARE(preview->Zoom(), 100);
    QCOMPARE(pressed(), QStringList());
    // At a limit the zoom stays.
    preview->SetZoom(10);
    QTest::mouseClick(Button(*dialog, "TB_ZoomIn"), Qt::LeftButton);
    // SetZoom(10) followed by a step down leaves 10, so 10 is the lower limit.
    QCOMPARE(preview->Zoom(), 10);

    // Every tool button is named by its hint for a screen reader.
    QCOMPARE(Button(*dialog, "TB_Save")->accessibleName(), QStringLiteral("Als PDF-Datei speichern"));
    QCOMPARE(Button(*dialog, "TB_Close")->accessibleName(), QStringLiteral("Druckvorschau schließen"));
}

void Test_preview::thumbnailPanel()
{
    // 120 rows fill several pages, so a third thumbnail exists.
    TReportGrid grid(120, QStringLiteral("Miete"));
    TBoxRecorder boxes;
    auto dialog = Open(grid, boxes);
    dialog->show();
    QVERIFY(WaitReady(dialog->Preview()));
    auto *panel = dialog->findChild<QFrame *>("Panel_Thumbs");
    auto *snap = dialog->findChild<TVLMSnapLine *>("SnapLine_Themen");
    auto *thumbs = dialog->findChild<TThumbnailPreview *>("ThumbnailPreview");
    QCOMPARE(panel->width(), 150);
    QCOMPARE(snap->toolTip(), QStringLiteral("Thumbnails ausblenden"));

    // A click on the third thumbnail shows page 3.
    QTest::mouseClick(thumbs->viewport(), Qt::LeftButton, {}, thumbs->ThumbnailRect(2).center());
    QCOMPARE(dialog->Preview()->CurrentPage(), 2);

    QTest::mouseClick(snap, Qt::LeftButton);
    // Events are processed so the panel's new width is applied before it is measured.
    QCoreApplication::processEvents();
    // Collapsed, the panel keeps 8 pixels, enough for the snap line to be clicked open again.
    QCOMPARE(panel->width(), 8);
    QVERIFY(!thumbs->isVisible());
    QCOMPARE(snap->toolTip(), QStringLiteral("Thumbnails einblenden"));
    QTest::mouseClick(snap, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(panel->width(), 150);
    QVERIFY(thumbs->isVisible());
}

void Test_preview::helpAndEscape()
{
    TReportGrid grid(3, QStringLiteral("Miete"));
    TBoxRecorder boxes;
    auto dialog = Open(grid, boxes);
    dialog->show();
    QVERIFY(WaitReady(dialog->Preview()));
    QTest::keyClick(dialog.get(), Qt::Key_F1);
    QVERIFY(THelpViewer::Current());
    // F1 opens the help viewer at the preview's topic page.
    QCOMPARE(THelpViewer::Current()->findChild<QTextBrowser *>()->source().fileName(), QStringLiteral("1005.html"));
    // The viewer is deleted so that it neither lingers into later tests nor keeps the focus.
    delete THelpViewer::Current();
    // The dialog is reactivated so Escape reaches it rather than another window.
    dialog->activateWindow();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
}

void Test_preview::noPrinter()
{
    TReportGrid grid(3, QStringLiteral("Miete"));
    TBoxRecorder boxes;
    auto dialog = Open(grid, boxes);
    // The notice comes as the plain box with the information icon.
    QCOMPARE(boxes.Shown.value(0).Caption, QStringLiteral("Information"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Druckvorschau"));
    QCOMPARE(dialog->findChild<QLabel *>("Label_Status_Printer")->text(), QStringLiteral(" Drucker: [Unbekannt] "));
    // Before layout finishes the status shows the bare title; once ready, it is padded with a
    // blank on each side.
    QCOMPARE(dialog->findChild<QLabel *>("Label_Status_Info")->text(), QStringLiteral("Girokonto"));
    QVERIFY(WaitReady(dialog->Preview()));
    QCOMPARE(dialog->findChild<QLabel *>("Label_Status_Info")->text(), QStringLiteral(" Girokonto "));
    QCOMPARE(dialog->Preview()->PaperWidth(), 29700);
    QCOMPARE(dialog->Preview()->PaperHeight(), 21000);
    QCOMPARE(dialog->Preview()->TotalPages(), 1);
    // Without a printer the Print button is off, but Close works.
    QVERIFY(!Button(*dialog, "TB_Print")->isEnabled());
    QVERIFY(Button(*dialog, "TB_Close")->isEnabled());

    // The printer choice lists nothing, says so, and offers neither settings nor printing.
    boxes.Expect(NoPrinterNoticeText());
    TDLG_Printer printers(dialog.get(), 0);
    QCOMPARE(boxes.Shown.last().Caption, QStringLiteral("Informationen"));
    QCOMPARE(printers.findChild<QComboBox *>("ComboBox_Printer")->count(), 0);
    QVERIFY(!printers.findChild<QPushButton *>("Button_Setup")->isEnabled());
    QVERIFY(!printers.findChild<QPushButton *>("Button_Print")->isEnabled());
    QVERIFY(boxes.AllAsExpected());
}

void Test_preview::pdfFileNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("lower case") << "report.pdf" << "report.pdf";
    QTest::newRow("upper case") << "REPORT.PDF" << "REPORT.PDF";
    QTest::newRow("no extension") << "report" << "report.pdf";
    // ".pdf" is appended unless the name already ends in pdf in any letter case, so "report.txt"
    // becomes "report.txt.pdf".
    QTest::newRow("other extension") << "report.txt" << "report.txt.pdf";
}

void Test_preview::pdfFileNames()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QTemporaryDir dir;
    TReportGrid grid(3, QStringLiteral("Miete"));
    TBoxRecorder boxes;
    auto dialog = Open(grid, boxes);
    QVERIFY(WaitReady(dialog->Preview()));
    // The answer is queued before the click, because the save dialog opens during the click.
    AnswerSaveDialog(dir.filePath(typed));
    Button(*dialog, "TB_Save")->click();
    // Exactly one file exists, under the expected name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{saved});
    QVERIFY(boxes.AllAsExpected());
}

void Test_preview::pdfOverwrite()
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("Bericht.pdf"));
    TReportGrid grid(3, QStringLiteral("Miete"));
    TBoxRecorder boxes;
    auto dialog = Open(grid, boxes);
    QVERIFY(WaitReady(dialog->Preview()));
    const QString question = QStringLiteral("Die Datei \"%1\" existiert bereits! Überschreiben?").arg(fileName);
    // First No, then Yes. The file is rewritten in each round, so both rounds meet an existing
    // file.
    for (const int answer : {int(mbNo), int(mbYes)}) {
        {
            QFile old(fileName);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("alt");
        }
        boxes.Expect(question, answer);
        AnswerSaveDialog(fileName);
        Button(*dialog, "TB_Save")->click();
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // After No the old "alt" content remains; after Yes the file is replaced by a PDF, which
        // begins with "%PDF".
        QCOMPARE(file.readAll().startsWith("%PDF"), answer == mbYes);
    }
    QCOMPARE(boxes.Shown.last().Caption, QStringLiteral("Bestätigen"));
    QVERIFY(boxes.AllAsExpected());
}

void Test_preview::pdfUnwritableFolder()
{
    // A folder that cannot hold files (it is a file), so that even root cannot write there.
    QTemporaryDir dir;
    // The path of a plain file is then used as a folder, so creating anything below it fails
    // whatever the permissions.
    const QString notAFolder = dir.filePath(QStringLiteral("Ordner"));
    {
        QFile file(notAFolder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    TReportGrid grid(3, QStringLiteral("Miete"));
    TBoxRecorder boxes;
    auto dialog = Open(grid, boxes);
    QVERIFY(WaitReady(dialog->Preview()));
    AnswerSaveDialog(notAFolder + QStringLiteral("/Bericht.pdf"));
    Button(*dialog, "TB_Save")->click();
    // The failure box was never expected, so it shows up among the unexpected ones; its text is
    // checked there instead of through AllAsExpected.
    QCOMPARE(boxes.Unexpected().size(), 1);
    QVERIFY2(boxes.Unexpected()[0].startsWith(QStringLiteral("Die Datei \"%1/Bericht.pdf\" konnte nicht gespeichert werden.").arg(notAFolder)),
             qPrintable(boxes.Unexpected()[0]));
    // No other file was created next to the blocking one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Ordner"});
}

void Test_preview::longReport()
{
    // 9,000 bookings with notes that wrap: the window opens at once and keeps answering while
    // the pages are laid out a few at a time.
    TReportGrid grid(9000, QStringLiteral("Einkauf Lebensmittel"), {40, 76, 90, 90, 250, 250},
                     QStringLiteral("Eine lange Bemerkung, die in ihrer Spalte auf mehrere Zeilen umbricht"));
    TBoxRecorder boxes;
    auto dialog = Open(grid, boxes);
    TPrintPreview *preview = dialog->Preview();
    dialog->show();
    // Right after show the preview is still busy, and Close stays disabled until layout ends.
    QCOMPARE(preview->State(), TPrintPreview::psBusy);
    QVERIFY(!Button(*dialog, "TB_Close")->isEnabled());
    bool answered = false;
    // A zero-delay timer fires only when the event loop runs; answered becoming true proves events
    // are handled while pages are still being laid out.
    QTimer::singleShot(0, [&] { answered = true; });
    QCoreApplication::processEvents();
    QVERIFY(answered);
    // Some pages already exist while the state is still busy, so pages are produced in steps.
    QVERIFY(preview->TotalPages() > 0);
    QCOMPARE(preview->State(), TPrintPreview::psBusy);
    QVERIFY(WaitReady(preview));
    QVERIFY(Button(*dialog, "TB_Close")->isEnabled());

    // Every booking on some page, in order, and the pages numbered 1, 2, 3 ...
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("lang.pdf"));
    AnswerSaveDialog(fileName);
    Button(*dialog, "TB_Save")->click();
    const QString text = PdfText(fileName);
    QList<int> numbers;
    QList<int> pages;
    // A booking line begins with its running number, followed by that date.
    static const QRegularExpression row(QStringLiteral("^\\s*(\\d+)\\s+01\\.02\\.2024"));
    // A footer line contains only "Seite" and the page number.
    static const QRegularExpression footer(QStringLiteral("^\\s*Seite (\\d+)\\s*$"));
    for (const QString &line : text.split(u'\n')) {
        if (const auto m = row.match(line); m.hasMatch())
            numbers << m.captured(1).toInt();
        if (const auto m = footer.match(line); m.hasMatch())
            pages << m.captured(1).toInt();
    }
    // All 9000 bookings appear exactly once and in ascending order, which checks that no row is
    // lost or repeated at page breaks.
    QCOMPARE(numbers.size(), 9000);
    for (int i = 0; i < numbers.size(); ++i)
        QCOMPARE(numbers[i], i + 1);
    // There is one footer per page, numbered 1 up to TotalPages.
    QCOMPARE(pages.size(), preview->TotalPages());
    for (int i = 0; i < pages.size(); ++i)
        QCOMPARE(pages[i], i + 1);
    QVERIFY(boxes.AllAsExpected());
}

void Test_preview::printCommand_data()
{
    QTest::addColumn<bool>("printHeader");
    QTest::newRow("totals on page 1") << true;
    QTest::newRow("no totals") << false;
}

void Test_preview::printCommand()
{
    // The main window's "Drucken" stays off while the list holds no booking; Alt+D opens the
    // preview with the account's name as title and, with PrintHeader on, the three totals.
    QFETCH(bool, printHeader);
    TestSupport::TMainWindowFixture f;
    QVERIFY(f.Started);
    // PrintHeader is global, so it is set back to true at the end of the test.
    Var().PrintHeader = printHeader;
    f.AddKonto(QStringLiteral("KN000001"), QStringLiteral("Sparbuch Ärger"));
    Var().CurrentKontoID = QStringLiteral("KN000001");
    f.Form->LoadBuchungen();
    // Called directly so the toolbar's enabled state is updated now rather than on the next timer
    // tick.
    f.Form->Timer1Timer();
    auto *print = f.Find<QToolButton>("TB_Print");
    QVERIFY(!print->isEnabled());
    f.AddBuchungen(QStringLiteral("KN000001"), {{"2024-01-05", "700.00", "2", "1", "RE-1", "Miete", ""},
                                                {"2024-02-01", "3000.00", "1", "1", "RE-2", "Gehalt", ""}});
    f.Form->LoadBuchungen();
    f.Form->Timer1Timer();
    QVERIFY(print->isEnabled());

    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("Sparbuch.pdf"));
    f.Boxes.Expect(NoPrinterNoticeText());
    // The callback runs when the preview opens modally. It saves a PDF once layout is ready, then
    // rejects so that exec returns and the key press below completes.
    AnswerNextDialog<TDLG_Preview>([&](TDLG_Preview *preview) {
        if (WaitReady(preview->Preview())) {
            AnswerSaveDialog(fileName);
            preview->findChild<QToolButton *>("TB_Save")->click();
        }
        preview->reject();
    });
    f.Form->FFirstStart = false;
    f.Form->show();
    QVERIFY(QTest::qWaitForWindowActive(f.Form.get()));
    // Alt+D reaches the print button's mnemonic while the grid has focus.
    QTest::keyClick(f.Grid(), Qt::Key_D, Qt::AltModifier);
    // A mnemonic shows the button pressed for a moment before it clicks.
    QTRY_VERIFY(QFile::exists(fileName));
    const QString text = PdfText(fileName);
    QVERIFY2(text.contains(QStringLiteral("Sparbuch Ärger")), qPrintable(text));
    // The header totals, among them "3.000,00 €" for the income, appear only with PrintHeader on.
    QCOMPARE(text.contains(QStringLiteral("Eingang:")), printHeader);
    QCOMPARE(text.contains(QStringLiteral("3.000,00 €")), printHeader);
    // The outgoing booking appears in the list either way.
    QVERIFY(text.contains(QStringLiteral("-700,00")));
    Var().PrintHeader = true;
    QVERIFY(f.Boxes.AllAsExpected());
}

// No printer can be reached: the print system is asked at a socket where nothing listens.
int main(int argc, char *argv[])
{
    TestSupport::IsolateHome();
    // CUPS_SERVER must be set before the application starts, so that printer lookups go to the
    // dead socket.
    qputenv("CUPS_SERVER", QByteArray(TestSupport::IsolateHome().path().toUtf8() + "/no-cups.sock"));
    TApplication app(argc, argv);
    // Installs AnswerUnrecordedBox as the responder for message boxes.
    SetMessageResponder(TestSupport::AnswerUnrecordedBox);
    // The zoom checks convert paper sizes at 96 dpi, which this attribute is set to provide.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    Test_preview tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_preview.moc"
