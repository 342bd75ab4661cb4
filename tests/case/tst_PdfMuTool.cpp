/*
 * Checks how the PDF tool wrapper starts an outside program and how it reports the outcome, using
 * small shell scripts for exact control and a real mutool for real pages. The tests share one
 * wrapper instance, so init waits for leftover processes, clears the tip and puts the real program
 * back; a test that needs a script sets it after that. Extraction and counting finish
 * asynchronously: the call returns at once and the outcome comes by signal, so the spy is made
 * before the call.
 */
#include "TestTimeouts.h"
#include "TipProbe.h"
#include "case/PdfMuTool.h"
#include "common/Global.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A stand-in tool: a shell script with the given body.
QString writeTool(const QTemporaryDir &dir, const QString &name, const QByteArray &body)
{
    // Returns an empty string if the script cannot be created. A second call with the same name
    // overwrites the first script.
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("#!/bin/sh\n" + body);
    file.close();
    // The script is started as a program by its path, so it needs the execute bit on top of the
    // default permissions.
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

void writePdf(const QString &path, int pages)
{
    // The painter is declared after the writer and so destroyed first, which ends the painting
    // before the writer goes. The PDF is complete once the function returns.
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        // The writer begins with its first page open, so 12 pages need only 11 calls of newPage.
        if (page > 1)
            writer.newPage();
        painter.drawText(100, 100, QString::number(page));
    }
}

} // namespace

// The PDF tool runner with Debian's mutool and with stand-in tools.
class tst_PdfMuTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void refusesBadArguments_data();
    void refusesBadArguments();
    void extractRunsMergeWithTheRange();
    void failedExtractionLeavesNoStaleFile();
    void extractsPagesWithMutool();
    void countsPagesWithMutool();
    void countComesFromThePagesLine_data();
    void countComesFromThePagesLine();
    void missingToolGivesNoCount();

private:
    PdfMuTool *tool() const { return PdfMuTool::instance(); }
    // Waits until every tool process has ended.
    bool toolsIdle() const { return tool()->findChildren<QProcess *>().isEmpty(); }

    QTemporaryDir m_dir;
};

void tst_PdfMuTool::initTestCase()
{
    // The shared tip window comes with the program's Global.
    Global::instance();
}

void tst_PdfMuTool::init()
{
    // A process left from the previous test could still signal and be counted by the next test's
    // spy.
    QTRY_VERIFY(toolsIdle());
    TipProbe::clearTip();
    // The path starts from the directory of the test program, so it does not depend on the working
    // directory.
    tool()->setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/mutool"));
}

void tst_PdfMuTool::refusesBadArguments_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("tip");
    QTest::newRow("no source") << ""
                               << "/tmp/x.pdf" << 1 << 2 << "请选择文件";
    // A missing output path is refused without a tip, unlike the other rows.
    QTest::newRow("no output") << "/tmp/a.pdf"
                               << "" << 1 << 2 << "";
    QTest::newRow("reversed") << "/tmp/a.pdf"
                              << "/tmp/x.pdf" << 5 << 3 << "开始页数比结束页数大";
    // 0 is not greater than 0, so the order rule passes and only the rule that pages start at 1
    // can refuse this row.
    QTest::newRow("page zero") << "/tmp/a.pdf"
                               << "/tmp/x.pdf" << 0 << 0 << "页数从1开始";
    // Start 0 and end -1 break both rules. The expected tip is the one about the order, which
    // fixes which check comes first.
    QTest::newRow("order checked first") << "/tmp/a.pdf"
                                         << "/tmp/x.pdf" << 0 << -1 << "开始页数比结束页数大";
}

void tst_PdfMuTool::refusesBadArguments()
{
    QFETCH(QString, source);
    QFETCH(QString, output);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, tip);
    QSignalSpy finished(tool(), &PdfMuTool::SigExtractFinished);
    // An empty return value means refused; an accepted call returns the output path.
    QCOMPARE(tool()->extractPages(source, output, start, end), QString());
    QCOMPARE(TipProbe::tipText(), tip);
    if (!tip.isEmpty())
        QCOMPARE(TipProbe::tipType(), QString("error"));
    // A refusal happens wholly inside the call: no process is started and no finished signal
    // follows.
    QVERIFY(toolsIdle());
    QCOMPARE(finished.count(), 0);
}

void tst_PdfMuTool::extractRunsMergeWithTheRange()
{
    const QString args = m_dir.filePath("args.txt");
    // The script writes each argument on a line of its own and then creates a file at its third
    // argument, which is the output path in "merge -o output source range".
    tool()->setProgram(
        writeTool(m_dir, "merge-tool",
                  "for a in \"$@\"; do echo \"$a\"; done > '" + args.toUtf8() + "'\necho pdf > \"$3\"\n"));
    // Both names contain a space, so an argument split at spaces would show up as an extra line in
    // args.txt.
    const QString source = m_dir.filePath("source file.pdf");
    const QString output = m_dir.filePath("out put.pdf");
    QSignalSpy finished(tool(), &PdfMuTool::SigExtractFinished);
    QCOMPARE(tool()->extractPages(source, output, 2, 2), output);
    QVERIFY(finished.wait(TestEnv::waitMs));
    QCOMPARE(finished.at(0).at(0).toString(), output);
    QCOMPARE(finished.at(0).at(1).toBool(), true);
    QFile file(args);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A single page is still sent as a range, "2-2". The last echo ends in a newline, and
    // SkipEmptyParts drops the empty piece after it.
    QCOMPARE(QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts),
             (QStringList{"merge", "-o", output, source, "2-2"}));
}

void tst_PdfMuTool::failedExtractionLeavesNoStaleFile()
{
    // The script never touches its arguments, so if the old file disappears it is the wrapper that
    // removed it.
    tool()->setProgram(writeTool(m_dir, "failing-tool", "exit 1\n"));
    const QString output = m_dir.filePath("stale.pdf");
    QFile stale(output);
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("an earlier preview");
    stale.close();
    QSignalSpy finished(tool(), &PdfMuTool::SigExtractFinished);
    // The path is returned although the run will fail, because the failure is known only later,
    // from the signal's second argument.
    QCOMPARE(tool()->extractPages(m_dir.filePath("a.pdf"), output, 1, 3), output);
    QVERIFY(finished.wait(TestEnv::waitMs));
    QCOMPARE(finished.at(0).at(1).toBool(), false);
    QVERIFY(!QFile::exists(output));
}

void tst_PdfMuTool::extractsPagesWithMutool()
{
    const QString source = m_dir.filePath("twelve.pdf");
    writePdf(source, 12);
    const QString output = m_dir.filePath("part.pdf");
    QSignalSpy finished(tool(), &PdfMuTool::SigExtractFinished);
    QCOMPARE(tool()->extractPages(source, output, 3, 7), output);
    QVERIFY(finished.wait(TestEnv::waitMs));
    QCOMPARE(finished.at(0).at(1).toBool(), true);

    QSignalSpy counted(tool(), &PdfMuTool::SigPdfCountPages);
    QVERIFY(tool()->countPages(output));
    QVERIFY(counted.wait(TestEnv::waitMs));
    // The range includes both ends: 3 to 7 is 7 - 3 + 1 = 5 pages, counted by a second run of the
    // tool on the extracted file.
    QCOMPARE(counted.at(0).at(1).toInt(), 5);
}

void tst_PdfMuTool::countsPagesWithMutool()
{
    // Fails at once with a hint when the link is absent, rather than after a wait for a signal.
    QVERIFY2(QFile::exists(tool()->program()), "the build links tools/mutool beside the programs");
    const QString source = m_dir.filePath("count.pdf");
    writePdf(source, 12);
    QSignalSpy counted(tool(), &PdfMuTool::SigPdfCountPages);
    QVERIFY(tool()->countPages(source));
    QVERIFY(counted.wait(TestEnv::waitMs));
    QCOMPARE(counted.count(), 1);
    QCOMPARE(counted.at(0).at(1).toInt(), 12);
    QCOMPARE(tool()->pageCount(), 12);
}

void tst_PdfMuTool::countComesFromThePagesLine_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("count");
    // The doubled backslashes keep \r and \n as two characters each in the row; the script's
    // printf turns them into real line ends.
    QTest::newRow("third line, CRLF") << QByteArray("a.pdf:\\r\\n\\r\\nPages: 7\\r\\nMediaboxes\\r\\n") << 7;
    QTest::newRow("sixth line") << QByteArray("a.pdf:\\n\\nPDF-1.4\\nInfo object\\n<<>>\\nPages: 36\\n")
                                << 36;
    // A Pages line without a number is still reported, as 0. The -1 in the rows below is no count
    // but marks that no signal may come.
    QTest::newRow("letters") << QByteArray("x\\nPages: many\\n") << 0;
    QTest::newRow("not at line start") << QByteArray("x\\nTotal Pages: 3\\n") << -1;
    QTest::newRow("none") << QByteArray("nothing here\\n") << -1;
}

void tst_PdfMuTool::countComesFromThePagesLine()
{
    QFETCH(QByteArray, output);
    QFETCH(int, count);
    // The row becomes the format string of printf inside single quotes, so it must hold neither a
    // percent sign nor a single quote.
    tool()->setProgram(writeTool(m_dir, "info-tool", "printf '" + output + "'\n"));
    QSignalSpy counted(tool(), &PdfMuTool::SigPdfCountPages);
    QVERIFY(tool()->countPages(m_dir.filePath("any.pdf")));
    if (count < 0) {
        // With no signal to wait for, the end of the process shows that the output has been dealt
        // with.
        QTRY_VERIFY(toolsIdle());
        QCOMPARE(counted.count(), 0);
        return;
    }
    QVERIFY(counted.wait(TestEnv::waitMs));
    QCOMPARE(counted.at(0).at(1).toInt(), count);
}

void tst_PdfMuTool::missingToolGivesNoCount()
{
    tool()->setProgram(m_dir.filePath("no-such-tool"));
    QSignalSpy counted(tool(), &PdfMuTool::SigPdfCountPages);
    QSignalSpy finished(tool(), &PdfMuTool::SigExtractFinished);
    // A program that cannot start is not refused up front. Counting then stays silent, while
    // extraction reports false.
    QVERIFY(tool()->countPages(m_dir.filePath("a.pdf")));
    const QString output = m_dir.filePath("never.pdf");
    QCOMPARE(tool()->extractPages(m_dir.filePath("a.pdf"), output, 1, 1), output);
    // This also passes if the signal came during extractPages itself, whereas wait would look only
    // for a later one.
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(1).toBool(), false);
    QTRY_VERIFY(toolsIdle());
    QCOMPARE(counted.count(), 0);
    QVERIFY(!QFile::exists(output));
}

QTEST_MAIN(tst_PdfMuTool)
#include "tst_PdfMuTool.moc"
