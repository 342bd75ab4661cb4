#include "../devservice/DevServiceProcess.h"
#include "LookFaults.h"
#include "LookTour.h"
#include "TestEnv.h"
#include "app/QtSingleApplication.h"
#include "case/WigPhases.h"
#include "case/net/LawCaseFlowNet.h"
#include "common/CommonDialog.h"
#include "common/CommonDialog2.h"
#include "common/ToolTips.h"
#include "contacts/DlgAddPerson.h"
#include "home/DlgArticlesOfLaw.h"
#include "platform/WindowFrame.h"
#include "team/DlgAddEditTask.h"
#include "team/WigReplyTask.h"
#include "usercenter/DlgAppraise.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QtMath>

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
    void frameChecksFindTheirFaults_data();
    void frameChecksFindTheirFaults();
    void framelessWindowsShowNoPlainMargin_data();
    void framelessWindowsShowNoPlainMargin();
    void eachControlCheckFindsItsFault_data();
    void eachControlCheckFindsItsFault();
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
                WindowFrame::useTranslucency(window.get(), content, 0);
        }
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QStringList faults = LookFaults::of(kind, window.get());
    QVERIFY2(faults.isEmpty() != faulty, qPrintable(faults.join(QLatin1Char('\n'))));
}

void tst_VisualFinish::frameChecksFindTheirFaults_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("faulty");
    QTest::newRow("margin left plain") << "plain margin" << true;
    QTest::newRow("rounded card cut square") << "square corners" << true;
    QTest::newRow("cut to the card and its close mark") << "cut to the frame" << false;
    QTest::newRow("dialog moved over the title bar") << "over the title bar" << true;
    QTest::newRow("dialog placed by the frame") << "in the client area" << false;
    // A standard dialog places itself as it shows.
    QTest::newRow("standard dialog placed by the frame") << "in the client area, standard" << false;
}

// Without a compositor (the tests have none), a window meant to be
// see-through around a rounded card shows its plain margin unless the frame
// cuts it away; a dialog opened from a dialog frame belongs inside the
// frame's client area, below its title bar.
void tst_VisualFinish::frameChecksFindTheirFaults()
{
    QFETCH(QString, kind);
    QFETCH(bool, faulty);
    QVERIFY(!WindowFrame::compositionEnabled());
    // The host first: the dialog inside it goes before it.
    std::unique_ptr<CommonDialog> host;
    std::unique_ptr<QWidget> window;
    // The host is drawn as the program draws it: its title bar and edge
    // come from the style sheets.
    const bool hosted = kind.startsWith(QLatin1String("over")) || kind.startsWith(QLatin1String("in the"));
    if (hosted)
        qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    if (hosted) {
        host = std::make_unique<CommonDialog>(QStringLiteral("意见反馈"));
        auto *content = new QWidget;
        content->setStyleSheet(QStringLiteral("background: white;"));
        host->resize(500, 460);
        host->setContentWidget(content);
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
        // Taller than the content leaves below Qt's centring on the whole window.
        if (kind.endsWith(QLatin1String("standard"))) {
            auto *dialog = new CommonDialog(QStringLiteral("添加人员"), content);
            auto *form = new QWidget;
            form->setStyleSheet(QStringLiteral("background: white;"));
            form->resize(280, 300);
            dialog->setContentWidget(form);
            window.reset(dialog);
        } else {
            auto *dialog = new QDialog(content, Qt::Dialog | Qt::FramelessWindowHint);
            dialog->resize(300, 400);
            if (faulty)
                dialog->move(host->pos() + QPoint(100, 0));
            window.reset(dialog);
        }
    } else {
        window = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        window->resize(300, 200);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 20, 0);
        auto *row = new QHBoxLayout;
        row->addStretch();
        auto *close = new QPushButton;
        close->setFixedSize(18, 18);
        close->setStyleSheet(QStringLiteral(
            "border: none; background: transparent; image: url(:/images/fastTool/close.png);"));
        row->addWidget(close);
        layout->addLayout(row);
        auto *card = new QLabel(QStringLiteral("每 日 复 习 一 法 条"));
        card->setObjectName(QStringLiteral("card"));
        card->setStyleSheet(QStringLiteral(
            "#card { background: white; border: 1px solid rgb(232, 232, 232); border-radius: 8px; }"));
        layout->addWidget(card, 1);
        if (kind == QLatin1String("plain margin"))
            WindowFrame::useTranslucency(window.get());
        else
            WindowFrame::useTranslucency(window.get(), card, kind == QLatin1String("square corners") ? 0 : 8,
                                         {close});
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QStringList faults = LookFaults::of(kind, window.get());
    QVERIFY2(faults.isEmpty() != faulty, qPrintable(faults.join(QLatin1Char('\n'))));
}

void tst_VisualFinish::framelessWindowsShowNoPlainMargin_data()
{
    QTest::addColumn<QString>("window");
    for (const char *window : {"tip", "standard dialog", "light dialog", "daily article", "appraisal"})
        QTest::newRow(window) << QString::fromLatin1(window);
}

// The program's frameless windows with see-through margins, as they show
// without a compositor: nothing of their margins but what they draw.
void tst_VisualFinish::framelessWindowsShowNoPlainMargin()
{
    QFETCH(QString, window);
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
    std::unique_ptr<QWidget> shown;
    if (window == QLatin1String("tip")) {
        auto *tip = new ToolTips;
        shown.reset(tip);
        tip->showTip(QStringLiteral("价格更新成功"), 0, QRect(0, 0, 900, 600), QPoint(450, 300));
    } else if (window == QLatin1String("standard dialog")) {
        auto *dialog = new CommonDialog(QStringLiteral("意见反馈"));
        shown.reset(dialog);
        dialog->setContentWidget(new QWidget);
    } else if (window == QLatin1String("light dialog")) {
        auto *dialog = new CommonDialog2;
        shown.reset(dialog);
        auto *content = new QWidget;
        content->setStyleSheet(QStringLiteral("background: white;"));
        content->resize(400, 300);
        dialog->setContentWidget(content);
    } else if (window == QLatin1String("daily article")) {
        shown = std::make_unique<DlgArticlesOfLaw>(nullptr);
    } else {
        shown = std::make_unique<DlgAppraise>(nullptr);
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    const QStringList faults = LookFaults::of(window, shown.get());
    qApp->setStyleSheet(QString());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void tst_VisualFinish::eachControlCheckFindsItsFault_data()
{
    QTest::addColumn<bool>("faulty");
    QTest::addColumn<QString>("kind");
    for (const char *kind :
         {"combo without arrow", "list over its box", "cramped list rows", "plain button", "plain tabs",
          "plain header", "plain scroll bar", "elided with room", "wrapped for a hair", "cut cell"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, faulty").arg(QLatin1String(kind))))
            << true << QString::fromLatin1(kind);
        QTest::newRow(qPrintable(QStringLiteral("%1, mended").arg(QLatin1String(kind))))
            << false << QString::fromLatin1(kind);
    }
}

// The checks of controls and texts, each on a small window that has its
// fault, quiet once it is mended the way the program's pages mend it. A
// control in Qt's own look stands beside a styled button, as on a page.
void tst_VisualFinish::eachControlCheckFindsItsFault()
{
    QFETCH(bool, faulty);
    QFETCH(QString, kind);
    const QString name = QStringLiteral("北京市朝阳区人民法院民事判决书（2023）京0105民初12345号.pdf");
    QWidget window;
    window.resize(420, 300);
    QString sheet = QStringLiteral("QWidget#window { background: white; }"
                                   "#styled { border: 1px solid #DCDFE6; border-radius: 4px;"
                                   " background: #FFF4E0; color: #FEA20D; min-height: 26px; }");
    window.setObjectName(QStringLiteral("window"));
    auto *layout = new QVBoxLayout(&window);
    if (kind.startsWith(QLatin1String("plain"))) {
        auto *styled = new QPushButton(QStringLiteral("保存"));
        styled->setObjectName(QStringLiteral("styled"));
        layout->addWidget(styled);
    }
    if (kind == QLatin1String("combo without arrow")) {
        auto *combo = new QComboBox;
        combo->addItems({QStringLiteral("北京"), QStringLiteral("上海")});
        layout->addWidget(combo);
        sheet +=
            QStringLiteral("QComboBox { border: 1px solid #DCDFE6; padding-left: 6px; background: white; }"
                           "QComboBox::drop-down { border: none; width: 20px; }");
        if (!faulty)
            sheet += QStringLiteral("QComboBox::down-arrow { image: url(:/images/account/comboArrow.png);"
                                    " width: 10px; height: 6px; }");
    } else if (kind.startsWith(QLatin1String("list")) || kind.startsWith(QLatin1String("cramped"))) {
        auto *combo = new QComboBox;
        combo->setObjectName(QStringLiteral("persons"));
        combo->addItems({QStringLiteral("全部"), QStringLiteral("张明远"), QStringLiteral("李思涵"),
                         QStringLiteral("王浩然")});
        combo->setCurrentIndex(3);
        layout->addWidget(combo);
        const bool overBox = faulty && kind.startsWith(QLatin1String("list"));
        if (!overBox)
            sheet += QStringLiteral("QComboBox { combobox-popup: 0; }");
        if (!faulty) {
            combo->setView(new QListView(combo));
            sheet += QStringLiteral("QComboBox QAbstractItemView::item { min-height: 26px; padding: 0 8px;"
                                    " color: #333333; }");
        }
    } else if (kind == QLatin1String("plain button")) {
        auto *button = new QPushButton(QStringLiteral("模板库"));
        button->setObjectName(faulty ? QStringLiteral("plain") : QStringLiteral("styled"));
        layout->addWidget(button);
    } else if (kind == QLatin1String("plain tabs")) {
        auto *tabs = new QTabWidget;
        tabs->addTab(new QWidget, QStringLiteral("邀请好友"));
        tabs->addTab(new QWidget, QStringLiteral("邀请记录"));
        layout->addWidget(tabs);
        if (!faulty)
            sheet += QStringLiteral("QTabBar::tab { border: none; padding: 6px 12px; background: white; }"
                                    "QTabBar::tab:selected { border-bottom: 2px solid #FEB621; }");
    } else if (kind == QLatin1String("plain header")) {
        auto *table = new QTableWidget(1, 2);
        table->setHorizontalHeaderLabels({QStringLiteral("文件名"), QStringLiteral("上传人")});
        table->verticalHeader()->hide();
        layout->addWidget(table);
        if (!faulty)
            sheet += QStringLiteral("QHeaderView::section { border: none; border-bottom: 1px solid #EEEEEE;"
                                    " background: white; padding-left: 6px; }");
    } else if (kind == QLatin1String("plain scroll bar")) {
        auto *area = new QScrollArea;
        auto *tall = new QLabel(QStringLiteral("工作记录"));
        tall->setMinimumHeight(900);
        area->setWidget(tall);
        layout->addWidget(area);
        if (!faulty)
            sheet +=
                QStringLiteral("QScrollBar:vertical { width: 8px; border: none; background: transparent; }"
                               "QScrollBar::handle:vertical { min-height: 20px; border-radius: 4px;"
                               " background: #D0D0D8; }"
                               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical"
                               " { height: 0; border: none; }");
    } else if (kind == QLatin1String("elided with room")) {
        auto *label = new QLabel;
        label->setFixedWidth(300);
        layout->addWidget(label);
        label->setText(label->fontMetrics().elidedText(name, Qt::ElideRight, faulty ? 120 : 300));
    } else if (kind == QLatin1String("wrapped for a hair")) {
        const QString tip = QStringLiteral("视频咨询价格不能低于100元");
        auto *label = new QLabel(tip);
        label->setWordWrap(true);
        const qreal needed = QFontMetricsF(label->font()).horizontalAdvance(tip);
        label->setFixedSize(faulty ? int(needed) - 2 : qCeil(needed) + 1, 60);
        layout->addWidget(label);
    } else if (kind == QLatin1String("cut cell")) {
        auto *table = new QTableWidget(1, 1);
        table->horizontalHeader()->hide();
        table->verticalHeader()->hide();
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        table->verticalHeader()->setDefaultSectionSize(40);
        table->setItem(0, 0, new QTableWidgetItem(name + name));
        table->setWordWrap(faulty);
        layout->addWidget(table);
    }
    layout->addStretch();
    window.setStyleSheet(sheet);
    window.move(100, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWidget *checked = &window;
    if (auto *combo = window.findChild<QComboBox *>(QStringLiteral("persons"))) {
        // The list is checked where the tour shoots it: open, on its own.
        combo->showPopup();
        checked = combo->view()->window();
        QTRY_VERIFY(checked->isVisible());
    }
    const QStringList faults = LookFaults::controlsOf(kind, checked);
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
