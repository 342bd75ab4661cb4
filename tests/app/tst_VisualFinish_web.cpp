#include "../devservice/DevServiceProcess.h"
#include "LookFaults.h"
#include "LookTour.h"
#include "TestEnv.h"
#include "app/QtSingleApplication.h"
#include "case/WigPhases.h"
#include "case/net/LawCaseFlowNet.h"
#include "contacts/DlgAddPerson.h"
#include "platform/WindowFrame.h"
#include "team/DlgAddEditTask.h"
#include "team/WigReplyTask.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

// Walks the case, progress, document, schedule, messaging, contact and team
// pages and their main dialogs over the development service's seeded data,
// the way the screenshot tour does, and finds what looks unfinished.
class tst_VisualFinish : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void eachCheckFindsItsFault_data();
    void eachCheckFindsItsFault();
    void linkChipStatesAreDrawn();
    void dialogsOpenAtTheirOwnSize();
    void everyPageAndDialogIsDrawn();

private:
    TestEnv::Sandbox m_sandbox;
    DevServiceProcess m_service;
};

void tst_VisualFinish::initTestCase()
{
    QVERIFY2(m_service.start(), qPrintable(m_service.errorString()));
    LookTour::prepare(m_service.baseUrl());
}

void tst_VisualFinish::eachCheckFindsItsFault_data()
{
    QTest::addColumn<bool>("faulty");
    QTest::addColumn<QString>("kind");
    for (const char *kind :
         {"blank button", "cut label", "cut menu", "child outside", "empty scroll bar", "black margin"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, faulty").arg(QLatin1String(kind))))
            << true << QString::fromLatin1(kind);
        QTest::newRow(qPrintable(QStringLiteral("%1, mended").arg(QLatin1String(kind))))
            << false << QString::fromLatin1(kind);
    }
}

// Each check names the fault it is for in a small window that has it, and
// stays quiet once the fault is mended the way the program's pages mend it.
void tst_VisualFinish::eachCheckFindsItsFault()
{
    QFETCH(bool, faulty);
    QFETCH(QString, kind);
    if (kind == QLatin1String("black margin") && WindowFrame::compositionEnabled())
        QSKIP("a compositor blends see-through corners");
    const QString text = QStringLiteral("取消分享");
    std::unique_ptr<QWidget> window;
    if (kind == QLatin1String("cut menu")) {
        auto *menu = new QMenu;
        menu->addAction(text);
        menu->setFixedWidth(faulty ? 30 : menu->sizeHint().width());
        window.reset(menu);
    } else {
        window = std::make_unique<QWidget>();
        window->setStyleSheet(QStringLiteral("QWidget { background: white; }"));
        window->resize(300, 200);
        if (kind == QLatin1String("blank button")) {
            auto *button = new QPushButton(window.get());
            button->setStyleSheet(QStringLiteral("border: none; background: white;"));
            button->setText(faulty ? QString() : text);
            button->setGeometry(10, 10, 100, 30);
        } else if (kind == QLatin1String("cut label")) {
            auto *label = new QLabel(window.get());
            label->setGeometry(10, 10, 30, 20);
            label->setText(faulty ? text
                                  : label->fontMetrics().elidedText(text, Qt::ElideRight, label->width()));
        } else if (kind == QLatin1String("child outside")) {
            auto *frame = new QWidget(window.get());
            frame->setGeometry(10, 10, 100, 100);
            auto *child = new QLabel(QStringLiteral("x"), frame);
            child->setGeometry(faulty ? 80 : 10, 10, 40, 20);
        } else if (kind == QLatin1String("empty scroll bar")) {
            auto *area = new QScrollArea(window.get());
            area->setGeometry(10, 10, 200, 150);
            area->setHorizontalScrollBarPolicy(faulty ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
            area->setWidget(new QLabel(QStringLiteral("x")));
        } else if (kind == QLatin1String("black margin")) {
            window->setWindowFlags(Qt::FramelessWindowHint);
            window->setStyleSheet(QString());
            auto *layout = new QVBoxLayout(window.get());
            layout->setContentsMargins(10, 10, 10, 10);
            auto *content = new QLabel(text);
            content->setStyleSheet(QStringLiteral("background: white;"));
            layout->addWidget(content);
            if (faulty)
                window->setAttribute(Qt::WA_TranslucentBackground);
            else
                WindowFrame::useTranslucency(window.get());
        }
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QStringList faults = LookFaults::of(kind, window.get());
    QVERIFY2(faults.isEmpty() != faulty, qPrintable(faults.join(QLatin1Char('\n'))));
}

// What the chip's properties say, the style sheet shows: a finished link is
// struck through, a shared one has its mark, the selected one its colours.
void tst_VisualFinish::linkChipStatesAreDrawn()
{
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
    const auto render = [](int status, int share, bool checked) {
        WigPhases chip(true, nullptr);
        LawCaseNet::StageLink link;
        link.name = QStringLiteral("证据交换");
        link.status = status;
        link.share = share;
        chip.setStageLink(link);
        chip.setChecked(checked);
        chip.resize(240, chip.height());
        return chip.grab().toImage();
    };
    const QImage plain = render(0, 0, false);
    QVERIFY(plain != render(1, 0, false));
    QVERIFY(plain != render(0, 1, false));
    QVERIFY(plain != render(0, 0, true));
    qApp->setStyleSheet(QString());
}

// The frame fixes a dialog's size when it takes the content: a dialog built
// in code sizes itself first, or it stays at the frame's 359 × 310.
void tst_VisualFinish::dialogsOpenAtTheirOwnSize()
{
    DlgAddPerson picker(nullptr);
    DlgAddEditTask task(false, nullptr);
    WigReplyTask detail(nullptr);
    for (QWidget *dialog : std::initializer_list<QWidget *>{&picker, &task, &detail})
        QVERIFY2(dialog->width() > 400 && dialog->height() > 400, dialog->metaObject()->className());
}

void tst_VisualFinish::everyPageAndDialogIsDrawn()
{
    const QStringList problems = LookTour::walk({3, 4, 5, 6, 7, 8, 9});
    for (const QString &problem : problems)
        qWarning("%s", qPrintable(problem));
    QVERIFY2(problems.isEmpty(), "unfinished looks, listed above");
}

QTEST_MAIN(tst_VisualFinish)
#include "tst_VisualFinish_web.moc"
