#include "MainWindowFixture.h"

#include "core/data/StringGridData.h"
#include "ui/output/ExportCSV.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>

using TestSupport::AnswerNextDialog;
using TestSupport::TBoxRecorder;
using TestSupport::TMainWindowFixture;

namespace {

const QString OverwriteQuestion = QStringLiteral(
    "Es existiert bereits eine Datei unter diesem Namen! Soll diese Datei überschrieben werden?");
const QString OpenQuestion = QStringLiteral("Soll die exportierte Datei jetzt geöffnet werden?");
const QString SavedMessage = QStringLiteral("Die Daten wurden als CSV-Datei gespeichert.");

// Takes the files that the program hands to the desktop to open.
class TOpenedFiles : public QObject {
    Q_OBJECT
public:
    TOpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
    ~TOpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    Q_INVOKABLE void Open(const QUrl &url) { Files.append(url.toLocalFile()); }
    QStringList Files;
};

// What the save dialog showed when it came up.
struct TDialogSeen {
    QString Title;
    QString ProposedName;
    QStringList Filters;
    bool ConfirmsOverwrite = true;
};

// Answers the next save dialog through its controls: types the name and presses "Save", or
// presses "Cancel" when the name is empty.
void AnswerSaveDialog(const QString &fileName, TDialogSeen *seen)
{
    AnswerNextDialog<QFileDialog>([fileName, seen](QFileDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        seen->Title = dialog->windowTitle();
        seen->ProposedName = edit->text();
        seen->Filters = dialog->nameFilters();
        seen->ConfirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        if (fileName.isEmpty()) {
            buttons->button(QDialogButtonBox::Cancel)->click();
            return;
        }
        // Set rather than typed: typing opens the completion list, which takes the next click.
        edit->setText(fileName);
        buttons->button(QDialogButtonBox::Save)->click();
    });
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

void WriteFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

const QByteArray Titles = "\"Nr\";\"Datum\";\"Rechnung\";\"Betrag\";\"Buchungstext\";\"Bemerkung\"\r\n";

// A grid of the title row and one expense.
void FillGrid(TStringGridData &grid)
{
    grid.SetColCount(6);
    grid.SetRowCount(2);
    const QStringList cells[] = {{"Nr", "Datum", "Rechnung", "Betrag", "Buchungstext", "Bemerkung"},
                                 {"1", "02.03.2026", "", "12,50", "Miete", ""}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 6; ++c)
            grid.SetCells(c, r, cells[r][c]);
    auto booking = std::make_unique<TBuchungData>();
    booking->Art = 2;
    grid.SetObjects(0, 1, std::move(booking));
}
const QByteArray GridBytes = Titles + "\"1\";\"02.03.2026\";\"\";\"-12,50\";\"Miete\";\"\"\r\n";

// A folder made read-only by mounting it over itself without write access, which holds for
// root too. Empty path when this process may not mount.
class TReadOnlyFolder {
public:
    explicit TReadOnlyFolder(const QString &path) : FPath(path)
    {
        if (QProcess::execute(QStringLiteral("mount"), {"--bind", path, path}) != 0)
            return;
        FMounted = true;
        if (QProcess::execute(QStringLiteral("mount"), {"-o", "remount,bind,ro", path}) != 0)
            return;
        FReadOnly = true;
    }
    ~TReadOnlyFolder()
    {
        if (FMounted)
            QProcess::execute(QStringLiteral("umount"), {FPath});
    }
    bool ReadOnly() const { return FReadOnly; }

private:
    QString FPath;
    bool FMounted = false;
    bool FReadOnly = false;
};

} // namespace

class Test_csv_export : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { TestSupport::CancelDialogAnswers(); }

    // The flows of the export after the save dialog: the .csv rule, the overwrite question, the
    // closing message or the offer to open the file.
    void exportFlows_data()
    {
        QTest::addColumn<QString>("typed");     // in the save dialog; empty: cancelled
        QTest::addColumn<QString>("existing");  // a file there before, with "old" in it
        QTest::addColumn<int>("overwrite");     // answer to the overwrite question
        QTest::addColumn<bool>("askToOpen");
        QTest::addColumn<int>("open");          // answer to the open question
        QTest::addColumn<QString>("written");   // the file that holds the grid afterwards
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<bool>("opened");

        QTest::newRow("cancelled") << "" << "" << 0 << true << 0 << "" << QStringList{} << false;
        QTest::newRow("new name without extension, opened")
            << "Girokonto" << "" << 0 << true << int(mbYes) << "Girokonto.csv"
            << QStringList{OpenQuestion} << true;
        QTest::newRow("other extension, not opened")
            << "Girokonto.txt" << "" << 0 << true << int(mbNo) << "Girokonto.txt.csv"
            << QStringList{OpenQuestion} << false;
        QTest::newRow("existing file kept")
            << "Girokonto.CSV" << "Girokonto.CSV" << int(mbNo) << true << 0 << ""
            << QStringList{OverwriteQuestion} << false;
        QTest::newRow("existing file replaced")
            << "Girokonto" << "Girokonto.csv" << int(mbYes) << true << int(mbNo) << "Girokonto.csv"
            << QStringList{OverwriteQuestion, OpenQuestion} << false;
        QTest::newRow("without the open offer: the message")
            << "Girokonto.csv" << "" << 0 << false << 0 << "Girokonto.csv"
            << QStringList{SavedMessage} << false;
    }
    void exportFlows()
    {
        QFETCH(QString, typed);
        QFETCH(QString, existing);
        QFETCH(int, overwrite);
        QFETCH(bool, askToOpen);
        QFETCH(int, open);
        QFETCH(QString, written);
        QFETCH(QStringList, boxes);
        QFETCH(bool, opened);

        QTemporaryDir dir;
        if (!existing.isEmpty())
            WriteFile(dir.filePath(existing), "old");
        TStringGridData grid;
        FillGrid(grid);
        TBoxRecorder recorder;
        recorder.Expect(OverwriteQuestion, overwrite);
        recorder.Expect(OpenQuestion, open);
        recorder.Expect(SavedMessage);
        TOpenedFiles files;
        TDialogSeen seen;
        AnswerSaveDialog(typed.isEmpty() ? QString() : dir.filePath(typed), &seen);

        const QString result = ExportCSV(QStringLiteral("Girokonto"), grid, askToOpen);

        QCOMPARE(seen.Title, QStringLiteral("Daten exportieren..."));
        QCOMPARE(seen.ProposedName, QStringLiteral("Girokonto"));
        QCOMPARE(seen.Filters, QStringList{QStringLiteral("CSV-Format (*.csv)")});
        QVERIFY(!seen.ConfirmsOverwrite);
        QStringList shown;
        for (const TMessageBox &box : recorder.Shown)
            shown.append(box.Text);
        QCOMPARE(shown, boxes);
        QCOMPARE(result, written.isEmpty() ? QString() : dir.filePath(written));
        if (!written.isEmpty())
            QCOMPARE(ReadFile(dir.filePath(written)), GridBytes);
        if (!existing.isEmpty() && written.isEmpty())
            QCOMPARE(ReadFile(dir.filePath(existing)), QByteArray("old"));
        QCOMPARE(files.Files, opened ? QStringList{dir.filePath(written)} : QStringList{});
        // Nothing is left beside the file.
        const int expectedFiles = (existing.isEmpty() ? 0 : 1) + (written.isEmpty() || written == existing ? 0 : 1);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), expectedFiles);
    }

    // A folder that cannot be written: a German error names the file and the cause, the file
    // there keeps its content, and neither the open question nor the message follows.
    void readOnlyFolderKeepsTheExistingFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Girokonto.csv"));
        WriteFile(path, "old");
        TReadOnlyFolder readOnly(dir.path());
        if (!readOnly.ReadOnly())
            QSKIP("This process may not mount a folder read-only (it needs root).");
        TStringGridData grid;
        FillGrid(grid);
        TBoxRecorder recorder;
        recorder.Expect(OverwriteQuestion, mbYes);
        const QString error = QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden.\n\n"
                                             "Der Ordner \"%2\" liegt auf einem schreibgeschützten Laufwerk.")
                                  .arg(path, dir.path());
        recorder.Expect(error);
        TDialogSeen seen;
        AnswerSaveDialog(path, &seen);

        QCOMPARE(ExportCSV(QStringLiteral("Girokonto"), grid, true), QString());

        QVERIFY2(recorder.AllAsExpected(), qPrintable(recorder.Unexpected().join(u'|')));
        QCOMPARE(recorder.Shown.at(1).Kind, TMsgDlgType::mtError);
        QCOMPARE(ReadFile(path), QByteArray("old"));
    }

    // The main window's command: enabled once the list holds a booking, pressed with Alt+E, the
    // account's name proposed, the list's rows written and the file handed to the desktop.
    void commandOfTheMainWindow()
    {
        TMainWindowFixture f;
        QVERIFY(f.Started);
        const QString konto = QStringLiteral("KN000001");
        f.AddKonto(konto, QStringLiteral("Haushalt"));
        Var().CurrentKontoID = konto;
        auto *button = f.Find<QToolButton>("TB_Export");
        f.Form->Timer1Timer();
        QVERIFY(!button->isEnabled()); // no booking yet
        QCOMPARE(button->toolTip(), QStringLiteral("Übersicht als CSV exportieren (Alt+E)"));

        f.AddBuchungen(konto, {{"2026-03-01", "1234.56", "1", "1", "R-1", "Gehalt", ""},
                               {"2026-03-02", "12.5", "2", "1", "", "Miete \"März\"", "bar"}});
        f.Form->LoadBuchungen();
        f.Form->Timer1Timer();
        QVERIFY(button->isEnabled());
        f.Form->FFirstStart = false;
        f.Form->show();
        QVERIFY(QTest::qWaitForWindowActive(f.Form.get()));

        QTemporaryDir dir;
        f.Boxes.Expect(OpenQuestion, mbYes);
        TOpenedFiles files;
        TDialogSeen seen;
        AnswerSaveDialog(dir.filePath(QStringLiteral("Haushalt")), &seen);
        QTest::keyClick(f.Form.get(), Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(files.Files, QStringList{dir.filePath(QStringLiteral("Haushalt.csv"))});
        QCOMPARE(seen.ProposedName, QStringLiteral("Haushalt"));
        QVERIFY2(f.Boxes.AllAsExpected(), qPrintable(f.Boxes.Unexpected().join(u'|')));
        const QString datum1 = f.Grid()->Cells(1, 1), datum2 = f.Grid()->Cells(1, 2);
        QCOMPARE(ReadFile(files.Files.constFirst()),
                 Titles + "\"1\";\"" + datum1.toLatin1() + "\";\"R-1\";\"1.234,56\";\"Gehalt\";\"\"\r\n"
                     + "\"2\";\"" + datum2.toLatin1() + "\";\"\";\"-12,50\";\"Miete \"\"M\xe4rz\"\"\";\"bar\"\r\n");

        // An account that no longer exists proposes an empty name.
        f.Connection().ExecuteDirect(QStringLiteral("DELETE FROM Konten"));
        AnswerSaveDialog(QString(), &seen);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_COMPARE(seen.ProposedName, QString());
        QCOMPARE(seen.Title, QStringLiteral("Daten exportieren..."));
    }
};

MORVA_TEST_MAIN(Test_csv_export)
#include "tst_csv_export.moc"
