/*
 * Feeds HTML and a dpi to DlgArticlesOfLaw::articleForScreen and compares the returned text
 * exactly, one table row per case.
 */
#include "home/DlgArticlesOfLaw.h"

#include <QTest>

// How an article's HTML is fitted to the screen before it is shown.
class tst_ArticleText : public QObject
{
    Q_OBJECT

private slots:
    void rewrite_data();
    void rewrite();
};

void tst_ArticleText::rewrite_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QString>("shown");

    // Font sizes grow by dpi / 96: 14 * 144 / 96 = 21.
    QTest::newRow("size at 144 dpi") << "<p style=\"font-size:14px\">第一条</p>" << 144.0
                                     << "<p style=\"font-size:21px\">第一条</p>";
    QTest::newRow("size at 96 dpi") << "font-size:14px;line-height:22px" << 96.0
                                    << "font-size:14px;line-height:22px";
    // 15 * 120 / 96 = 18.75 rounds to 19, and the Chinese family name becomes the English one.
    QTest::newRow("font family") << "font-family:微软雅黑;font-size:15px" << 120.0
                                 << "font-family:Microsoft YaHei;font-size:19px";
    // A lone 微软, a bare px and other numbers stay as they are even at a dpi where sizes scale.
    QTest::newRow("other text stays") << "第14条 微软 px 100% 2em" << 144.0 << "第14条 微软 px 100% 2em";
}

void tst_ArticleText::rewrite()
{
    QFETCH(QString, html);
    QFETCH(double, dpi);
    QFETCH(QString, shown);
    QCOMPARE(DlgArticlesOfLaw::articleForScreen(html, dpi), shown);
}

QTEST_GUILESS_MAIN(tst_ArticleText)
#include "tst_ArticleText.moc"
