// Printing on a real print queue: a cups-pdf queue of the local CUPS scheduler (started by
// scripts/cups-queue.sh when none runs) receives a report of a few hundred bookings through
// the program's own flow (main window, preview, "Drucken", the printer choice); the PDF that
// cups-pdf writes is read back with pdftotext and pdfinfo, and so is the PDF saved from the
// preview. Where no scheduler can be started the test skips and says why.

#include "MainWindowFixture.h"
#include "PreviewSupport.h"

#include "ui/output/PrintPreview.h"
#include "ui/output/Unit_DLG_Preview.h"
#include "ui/output/Unit_DLG_Printer.h"

#include <QComboBox>
#include <QDateTime>
#include <QPageSetupDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRandomGenerator>
#include <QToolButton>

#include <pwd.h>
#include <unistd.h>

using TestSupport::AnswerNextDialog;
using TestSupport::PdfText;
using TestSupport::Run;
using TestSupport::WaitReady;
using TestSupport::TBooking;
using TestSupport::TMainWindowFixture;

namespace {

const QString Konto = QStringLiteral("KN000001");

int PdfPages(const QString &fileName)
{
    for (const QString &line : Run("pdfinfo", {fileName}).Output.split(u'\n'))
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// cups-pdf writes into the folder PDF of the printing user's home as the user database has it.
QString CupsPdfFolder()
{
    const passwd *user = getpwuid(getuid());
    return QString::fromLocal8Bit(user ? user->pw_dir : "") + QStringLiteral("/PDF");
}

} // namespace

class Test_printing : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void printAndSave();
    void printerChoice();
    void printerRemovedBeforePrinting();

private:
    // A started main window with the account open and its bookings listed.
    void OpenAccount(TMainWindowFixture &f, const QString &name, int bookings);

    QString FQueue = QStringLiteral("Morva_PDF");
    int FQueueIndex = -1;
};

void Test_printing::initTestCase()
{
    const TestSupport::TRun queue = Run(QStringLiteral(MORVA_SOURCE_DIR "/scripts/cups-queue.sh"), {FQueue});
    if (queue.Status != 0)
        QSKIP(qPrintable(QStringLiteral("No print queue on this machine, printing is not tested: ") + queue.Output.trimmed()));
    FQueueIndex = int(QPrinterInfo::availablePrinterNames().indexOf(FQueue));
    QVERIFY2(FQueueIndex >= 0, "The queue is not among the printers Qt sees");
}

void Test_printing::OpenAccount(TMainWindowFixture &f, const QString &name, int bookings)
{
    QVERIFY(f.Started);
    f.AddKonto(Konto, name);
    QList<TBooking> list;
    for (int i = 0; i < bookings; ++i) {
        const QString date = QDate(2024, 1, 1).addDays(i).toString(Qt::ISODate);
        if (i % 4 == 1)
            list.append({date, "12.50", "2", "1", QString("RE-%1").arg(i), "Bücher für Jürgen", "Überweisung"});
        else
            list.append({date, "100.00", "1", "1", QString("RE-%1").arg(i), "Gehalt", ""});
    }
    f.AddBuchungen(Konto, list);
    Var().CurrentKontoID = Konto;
    f.Form->ShowKontoHeader();
    f.Form->LoadBuchungen();
    f.Form->Timer1Timer();
}

void Test_printing::printAndSave()
{
    const QString token = QStringLiteral("Müller %1").arg(QRandomGenerator::global()->bounded(100000, 999999));
    const QString title = QStringLiteral("Haushaltskasse ") + token;
    TMainWindowFixture f;
    OpenAccount(f, title, 300);
    auto *print = f.Find<QToolButton>("TB_Print");
    QVERIFY(print->isEnabled());

    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("Bericht.pdf"));
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    int pages = 0;
    bool printed = false;
    AnswerNextDialog<TDLG_Preview>([&](TDLG_Preview *preview) {
        if (!WaitReady(preview->Preview()))
            return;
        pages = preview->Preview()->TotalPages();
        TestSupport::AnswerSaveDialog(saved);
        preview->findChild<QToolButton *>("TB_Save")->click();

        AnswerNextDialog<TDLG_Printer>([this](TDLG_Printer *d) {
            d->findChild<QComboBox *>("ComboBox_Printer")->setCurrentIndex(FQueueIndex);
            d->findChild<QPushButton *>("Button_Print")->click();
        });
        auto *printButton = preview->findChild<QToolButton *>("TB_Print");
        if (!printButton->isEnabled())
            return;
        printButton->click();
        printed = WaitReady(preview->Preview());
        preview->reject();
    });
    print->click();
    QVERIFY(printed);
    QCOMPARE(Var().PrinterIndex, FQueueIndex);
    QVERIFY(pages >= 2);

    // The PDF saved from the preview: one page per report page, A4 landscape, real text.
    QCOMPARE(PdfPages(saved), pages);
    QVERIFY(Run("pdfinfo", {saved}).Output.contains(QStringLiteral("Page size:       842 x 595 pts (A4)")));
    const QString savedText = PdfText(saved);

    // The job reaches the queue; cups-pdf writes it as a PDF of its own.
    QString job;
    const bool arrived = QTest::qWaitFor([&] {
        for (const QFileInfo &file : QDir(CupsPdfFolder()).entryInfoList({"*.pdf"}, QDir::Files)) {
            if (file.lastModified() >= started && PdfText(file.filePath()).contains(token)) {
                job = file.filePath();
                return true;
            }
        }
        return false;
    }, 120000);
    QVERIFY2(arrived, qPrintable(QStringLiteral("No job in ") + CupsPdfFolder()));
    QCOMPARE(PdfPages(job), pages);
    const QString printedText = PdfText(job);
    QFile::remove(job);

    for (const QString &text : {printedText, savedText}) {
        QVERIFY(text.contains(title));
        QVERIFY(text.contains(QStringLiteral("Seite 1")));
        QVERIFY(text.contains(QStringLiteral("Seite 2")));
        QVERIFY(text.contains(QStringLiteral("-12,50")));
        QVERIFY(text.contains(QStringLiteral("Bücher für Jürgen")));
        QVERIFY(text.contains(QStringLiteral("Überweisung")));
        QVERIFY(!text.contains(QStringLiteral("-100,00")));
    }
    QVERIFY(f.Boxes.AllAsExpected());
}

void Test_printing::printerChoice()
{
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    struct TCase {
        int stored;
        int selected;
    };
    // A stored index that names a printer is preselected; any other selects the first one.
    for (const TCase c : {TCase{FQueueIndex, FQueueIndex}, TCase{int(printers.size()), 0}, TCase{-1, 0}}) {
        TDLG_Printer dialog(nullptr, c.stored);
        auto *combo = dialog.findChild<QComboBox *>("ComboBox_Printer");
        QCOMPARE(combo->count(), printers.size());
        QCOMPARE(combo->currentIndex(), c.selected);
        QVERIFY(dialog.findChild<QPushButton *>("Button_Setup")->isEnabled());
    }

    // "Einstellungen" opens Qt's settings of the chosen printer, for the application's printer.
    TDLG_Printer dialog(nullptr, FQueueIndex);
    bool opened = false;
    AnswerNextDialog<QPageSetupDialog>([&](QPageSetupDialog *setup) {
        opened = setup->printer() == &ApplicationPrinter();
        setup->reject();
    });
    dialog.findChild<QPushButton *>("Button_Setup")->click();
    QVERIFY(opened);
    QCOMPARE(ApplicationPrinter().printerName(), FQueue);

    // Cancel answers nothing new; Drucken answers the chosen printer.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.GetPrinterIndex(), FQueueIndex);
}

void Test_printing::printerRemovedBeforePrinting()
{
    // A second queue that goes away while the printer choice is open.
    const QString gone = QStringLiteral("Morva_Weg_%1").arg(QCoreApplication::applicationPid());
    QCOMPARE(Run(QStringLiteral(MORVA_SOURCE_DIR "/scripts/cups-queue.sh"), {gone}).Status, 0);
    TMainWindowFixture f;
    OpenAccount(f, QStringLiteral("Girokonto"), 20);
    f.Boxes.Expect(QStringLiteral("Der gewählte Drucker ist nicht mehr verfügbar. Es wurde nichts gedruckt."));
    bool stillThere = false;
    AnswerNextDialog<TDLG_Preview>([&](TDLG_Preview *preview) {
        if (!WaitReady(preview->Preview()))
            return;
        AnswerNextDialog<TDLG_Printer>([&](TDLG_Printer *d) {
            auto *combo = d->findChild<QComboBox *>("ComboBox_Printer");
            combo->setCurrentIndex(combo->findText(gone));
            Run("lpadmin", {"-x", gone});
            d->findChild<QPushButton *>("Button_Print")->click();
        });
        preview->findChild<QToolButton *>("TB_Print")->click();
        stillThere = preview->Preview()->TotalPages() == 1 && preview->Preview()->State() == TPrintPreview::psReady;
        preview->reject();
    });
    f.Find<QToolButton>("TB_Print")->click();
    Run("lpadmin", {"-x", gone});
    QVERIFY(stillThere);
    QVERIFY2(f.Boxes.AllAsExpected(), qPrintable(f.Boxes.Unexpected().join(u'\n')));
}

MORVA_TEST_MAIN(Test_printing)
#include "tst_printing.moc"
