#include "TestTimeouts.h"
#include "common/PlaceholderTint.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

// A style sheet's text colour reaches the placeholder too; once tinted, the
// hint is a lighter shade of the text, also after the sheet changes.
class tst_PlaceholderTint : public QObject
{
    Q_OBJECT

private slots:
    void hintsStayLighterThanText();
};

void tst_PlaceholderTint::hintsStayLighterThanText()
{
    PlaceholderTint::install();
    PlaceholderTint::install(); // once is enough
    qApp->setStyleSheet(QStringLiteral("QLineEdit, QTextEdit, QPlainTextEdit { color: #2B2F3A; }"));
    QLineEdit line;
    QTextEdit text;
    QPlainTextEdit plain;
    const auto isTinted = [](const QWidget &field, const QColor &textColour) {
        const QColor hint = field.palette().color(QPalette::PlaceholderText);
        return hint.rgb() == textColour.rgb() && hint.alpha() < 128;
    };
    for (QWidget *field : std::initializer_list<QWidget *>{&line, &text, &plain}) {
        field->show();
        QVERIFY(QTest::qWaitForWindowExposed(field, TestEnv::waitMs));
        QVERIFY2(isTinted(*field, QColor(0x2B, 0x2F, 0x3A)), field->metaObject()->className());
    }
    line.setStyleSheet(QStringLiteral("color: #FF0000;"));
    QVERIFY(isTinted(line, Qt::red));
    qApp->setStyleSheet(QString());
}

QTEST_MAIN(tst_PlaceholderTint)
#include "tst_PlaceholderTint.moc"
