/*
 * Checks which kind number getFileKind gives for a folder flag and a file name. Each row holds the
 * two inputs and the expected number, and one comparison runs for every row. The rows cover
 * folders, known endings, the case of letters, names with no known ending and unusual flag values.
 * No state is shared between rows, so their order does not matter.
 */
#include "common/FileKind.h"

#include <QTest>

class tst_FileKind : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this with kinds() by the _data suffix and calls it first to fill the table; it
    // is not run as a test itself.
    void kinds_data();
    void kinds();
};

void tst_FileKind::kinds_data()
{
    // QFETCH looks columns up by these names and types, so a change here must be repeated in
    // kinds().
    QTest::addColumn<QString>("isFile");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");

    // Folders win whatever the name says.
    QTest::newRow("folder") << "N"
                            << "report.docx" << 0;
    // An empty name on a file gives 9, but the folder flag is decisive and gives 0.
    QTest::newRow("folder without name") << "N"
                                         << "" << 0;

    QTest::newRow("txt") << "Y"
                         << "notes.txt" << 1;
    QTest::newRow("ini") << "Y"
                         << ".ini" << 1;
    QTest::newRow("doc") << "Y"
                         << "a.doc" << 2;
    // No dot is needed: the bare word "docx" ends in docx and counts as 2.
    QTest::newRow("bare docx format") << "Y"
                                      << "docx" << 2;
    QTest::newRow("xls") << "Y"
                         << ".xls" << 3;
    QTest::newRow("xlsx") << "Y"
                          << "sheet.xlsx" << 3;
    QTest::newRow("ppt") << "Y"
                         << ".ppt" << 4;
    QTest::newRow("pptx") << "Y"
                          << "talk.pptx" << 4;
    QTest::newRow("rar") << "Y"
                         << ".rar" << 5;
    QTest::newRow("zip") << "Y"
                         << "all.zip" << 5;
    QTest::newRow("7z") << "Y"
                        << ".7z" << 5;
    QTest::newRow("pdf") << "Y"
                         << "brief.pdf" << 6;
    QTest::newRow("png") << "Y"
                         << ".png" << 7;
    QTest::newRow("jpeg") << "Y"
                          << ".jpeg" << 7;
    QTest::newRow("jpg") << "Y"
                         << "photo.jpg" << 7;
    QTest::newRow("bmp") << "Y"
                         << ".bmp" << 7;
    QTest::newRow("gif") << "Y"
                         << ".gif" << 7;
    QTest::newRow("tif") << "Y"
                         << ".tif" << 7;
    QTest::newRow("ico") << "Y"
                         << ".ico" << 7;
    QTest::newRow("tiff") << "Y"
                          << "scan.tiff" << 7;
    QTest::newRow("giff") << "Y"
                          << ".giff" << 7;
    QTest::newRow("wmv") << "Y"
                         << ".wmv" << 8;
    QTest::newRow("asf") << "Y"
                         << ".asf" << 8;
    QTest::newRow("AVI") << "Y"
                         << "clip.AVI" << 8;
    QTest::newRow("mov") << "Y"
                         << ".mov" << 8;
    QTest::newRow("rmvb") << "Y"
                          << ".rmvb" << 8;
    QTest::newRow("rm") << "Y"
                        << ".rm" << 8;
    // "form" has no suffix, yet its last two letters match rm, so it gives 8. Requiring a dot
    // would change this row.
    QTest::newRow("word ending in rm") << "Y"
                                       << "form" << 8;
    QTest::newRow("FLV") << "Y"
                         << ".FLV" << 8;
    QTest::newRow("mp4") << "Y"
                         << "hearing.mp4" << 8;
    QTest::newRow("3GP") << "Y"
                         << ".3GP" << 8;

    // Endings are compared case-sensitively.
    QTest::newRow("avi lower case") << "Y"
                                    << "clip.avi" << 9;
    QTest::newRow("DOCX upper case") << "Y"
                                     << "REPORT.DOCX" << 9;
    QTest::newRow("flv lower case") << "Y"
                                    << ".flv" << 9;
    QTest::newRow("PDF upper case") << "Y"
                                    << ".PDF" << 9;

    QTest::newRow("unknown suffix") << "Y"
                                    << "data.csv" << 9;
    QTest::newRow("no suffix") << "Y"
                               << "." << 9;
    QTest::newRow("empty") << "Y"
                           << "" << 9;
    // Only the exact flag "N" gives a folder here. An empty flag leaves the ending to decide, so
    // "a.pdf" is 6.
    QTest::newRow("empty isFile is a file") << ""
                                            << "a.pdf" << 6;
    QTest::newRow("lower-case n is a file") << "n"
                                            << "a.pdf" << 6;
}

void tst_FileKind::kinds()
{
    QFETCH(QString, isFile);
    QFETCH(QString, text);
    QFETCH(int, kind);
    // Runs once per row, and a failure is reported under the name of that row.
    QCOMPARE(getFileKind(isFile, text), kind);
}

// The test compares plain values, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(tst_FileKind)
#include "tst_FileKind.moc"
