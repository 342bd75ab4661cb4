#include "../devservice/DevServiceProcess.h"
#include "LookFaults.h"
#include "LookTour.h"
#include "TestEnv.h"
#include "advisory/DlgEditAdvisoryUnit.h"
#include "app/QtSingleApplication.h"
#include "case/DlgAddCase.h"
#include "case/WigCaseExportRecord.h"
#include "case/WigPhases.h"
#include "case/net/LawCaseFlowNet.h"
#include "common/CommonDialog.h"
#include "common/CommonDialog2.h"
#include "common/Global.h"
#include "common/MessageBox.h"
#include "common/ToolTips.h"
#include "common/UiUtils.h"
#include "contacts/DlgAddEditContact.h"
#include "contacts/DlgAddPerson.h"
#include "document/WigSelectArticleType.h"
#include "home/DlgArticlesOfLaw.h"
#include "marketplace/WigEditProfessional.h"
#include "marketplace/WigLawyerAppraise.h"
#include "marketplace/WigLawyerArticleTag.h"
#include "marketplace/WigPersonalSetting.h"
#include "platform/WindowFrame.h"
#include "schedule/WidgetScheduleType.h"
#include "service/WigConsultationType.h"
#include "signin/DlgPolicy.h"
#include "team/DlgAddEditTask.h"
#include "team/WigReplyTask.h"
#include "usercenter/DlgAppraise.h"
#include "workrecord/DlgWorkRedord.h"
#include "workrecord/WigRecordAddrEdit.h"
#include "workrecord/WigWorkRecordType.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QtMath>

#include <iterator>
#include <memory>
#include <vector>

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
    void chosenRadioButtonsStandOut_data();
    void chosenRadioButtonsStandOut();
    void dialogsOpenAtTheirOwnSize();
    void caseFormTabsLineUpTheirFields();
    void formDropDownsOpenInTheProgramsRows();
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

namespace {

// A faulty row names what its check says of the fault: every fault found
// says it, so a window with its fault fails only by that check, and a row
// passes neither on another check's fault nor without its own. A mended row
// expects no fault at all.
void addFaultRows(const std::initializer_list<std::pair<const char *, const char *>> &kinds)
{
    for (const auto &[kind, says] : kinds) {
        QTest::newRow(qPrintable(QStringLiteral("%1, faulty").arg(QLatin1String(kind))))
            << true << QString::fromLatin1(kind) << QString::fromUtf8(says);
        QTest::newRow(qPrintable(QStringLiteral("%1, mended").arg(QLatin1String(kind))))
            << false << QString::fromLatin1(kind) << QString();
    }
}

void verifyFaults(const QStringList &faults, const QString &expected)
{
    const QString found = faults.join(QLatin1Char('\n'));
    if (expected.isEmpty()) {
        QVERIFY2(faults.isEmpty(), qPrintable(found));
        return;
    }
    QVERIFY2(!faults.isEmpty(), qPrintable(QStringLiteral("no fault says \"%1\"").arg(expected)));
    for (const QString &fault : faults)
        QVERIFY2(
            fault.contains(expected),
            qPrintable(
                QStringLiteral("expected only faults that say \"%1\", found:\n%2").arg(expected, found)));
}

} // namespace

void tst_VisualFinish::eachCheckFindsItsFault_data()
{
    QTest::addColumn<bool>("faulty");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    addFaultRows({{"blank button", "is blank"},
                  {"cut label", "cuts its text"},
                  {"cut menu", "cuts entries"},
                  {"child outside", "leaves its parent"},
                  {"empty scroll bar", "nothing to scroll"},
                  {"black margin", "black pixels in its margin"}});
}

// Each check names the fault it is for in a small window that has it, and
// stays quiet once the fault is mended the way the program's pages mend it.
void tst_VisualFinish::eachCheckFindsItsFault()
{
    QFETCH(bool, faulty);
    QFETCH(QString, kind);
    QFETCH(QString, expected);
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
    verifyFaults(LookFaults::of(kind, window.get()), expected);
}

void tst_VisualFinish::frameChecksFindTheirFaults_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("margin left plain") << "plain margin"
                                       << "of plain margin";
    QTest::newRow("rounded card cut square") << "square corners"
                                             << "of plain margin";
    QTest::newRow("cut to the card and its close mark") << "cut to the frame" << QString();
    QTest::newRow("box melting into the page") << "box without an edge"
                                               << "shows no edge";
    QTest::newRow("box outlined where cut") << "box with an outline" << QString();
    QTest::newRow("dialog moved over the title bar") << "over the title bar"
                                                     << "lies over the title bar";
    QTest::newRow("dialog placed by the frame") << "in the client area" << QString();
    // A standard dialog places itself as it shows: on the main window's
    // centre, also over the title bar of the dialog it was opened from.
    QTest::newRow("standard dialog from a dialog, centred") << "in the middle, standard" << QString();
    QTest::newRow("standard dialog moved off the centre") << "off the middle, standard"
                                                          << "away from the main window's centre";
    QTest::newRow("dialog past the screen's edge") << "past the screen"
                                                   << "outside the screen's available area";
}

// Without a compositor (the tests have none), a window meant to be
// see-through around a rounded card shows its plain margin unless the frame
// cuts it away, and a box whose edge only a compositor's shadow drew melts
// into the page; a dialog opened from a dialog frame belongs inside the
// frame's client area, below its title bar, unless it is a dialog frame,
// which belongs on the main window's centre; no dialog leaves the screen.
void tst_VisualFinish::frameChecksFindTheirFaults()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    QVERIFY(!WindowFrame::compositionEnabled());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The main window in the middle of the screen.
    Global::instance()->setMainRect(screen, screen.center());
    // The host first: the dialog inside it goes before it.
    std::unique_ptr<QWidget> host;
    std::unique_ptr<QWidget> window;
    // The host is drawn as the program draws it: its title bar and edge
    // come from the style sheets.
    const bool hosted = kind.startsWith(QLatin1String("over")) || kind.startsWith(QLatin1String("in the")) ||
                        kind.endsWith(QLatin1String("standard"));
    if (hosted)
        qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    if (hosted) {
        auto *frame = new CommonDialog(QStringLiteral("意见反馈"));
        host.reset(frame);
        auto *content = new QWidget;
        content->setStyleSheet(QStringLiteral("background: white;"));
        frame->resize(500, 460);
        frame->setContentWidget(content);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame));
        if (kind.endsWith(QLatin1String("standard"))) {
            // Taller than the content below the host's title bar.
            auto *dialog = new CommonDialog(QStringLiteral("添加人员"), content);
            auto *form = new QWidget;
            form->setStyleSheet(QStringLiteral("background: white;"));
            dialog->setContentWidget(form);
            dialog->setFixedSize(320, frame->height() - 20);
            window.reset(dialog);
        } else {
            auto *dialog = new QDialog(content, Qt::Dialog | Qt::FramelessWindowHint);
            // A card with a border, as the appraisal draws it.
            auto *layout = new QVBoxLayout(dialog);
            layout->setContentsMargins(0, 0, 0, 0);
            auto *card = new QFrame;
            card->setObjectName(QStringLiteral("card"));
            card->setStyleSheet(QStringLiteral("#card { background: white; border: 1px solid #DCDFE6; }"));
            layout->addWidget(card);
            dialog->resize(300, 400);
            if (kind.startsWith(QLatin1String("over")))
                dialog->move(frame->pos() + QPoint(100, 0));
            window.reset(dialog);
        }
    } else if (kind.startsWith(QLatin1String("box"))) {
        // A white box cut to its rounded frame, whose shadow is all of its
        // edge where a compositor runs.
        host = std::make_unique<QWidget>();
        auto *box = new QDialog(host.get(), Qt::Dialog | Qt::FramelessWindowHint);
        window.reset(box);
        box->resize(406, 144);
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(6, 6, 6, 6);
        auto *frame = new QLabel(QStringLiteral("一旦删除该日程,其相关资料都会一并被删除,您确定要删除吗?"));
        frame->setObjectName(QStringLiteral("box"));
        frame->setStyleSheet(
            QStringLiteral("#box { background: white; border: none; border-radius: 10px; }"));
        layout->addWidget(frame);
        WindowFrame::useTranslucency(box, frame, 10);
        auto *shadow = new QGraphicsDropShadowEffect(box);
        shadow->setColor(QColor(51, 50, 51));
        shadow->setBlurRadius(10);
        shadow->setOffset(0, 0);
        frame->setGraphicsEffect(shadow);
        if (expected.isEmpty())
            WindowFrame::outlineWithoutCompositor(frame, 10);
    } else if (kind == QLatin1String("past the screen")) {
        window = std::make_unique<QDialog>(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
        window->resize(300, 200);
        window->move(screen.right() - 100, screen.top() + 100);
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
    if (kind.startsWith(QLatin1String("off the middle")))
        window->move(window->pos() + QPoint(0, 120));
    verifyFaults(LookFaults::of(kind, window.get()), expected);
}

void tst_VisualFinish::framelessWindowsShowNoPlainMargin_data()
{
    QTest::addColumn<QString>("window");
    for (const char *window :
         {"tip", "standard dialog", "light dialog", "daily article", "appraisal", "message box"})
        QTest::newRow(window) << QString::fromLatin1(window);
}

// The program's frameless windows with see-through margins, as they show
// without a compositor over a page of the program (the tip over the
// desktop): nothing of their margins but what they draw, and their edge.
void tst_VisualFinish::framelessWindowsShowNoPlainMargin()
{
    QFETCH(QString, window);
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
    QWidget page;
    std::unique_ptr<QWidget> shown;
    if (window == QLatin1String("tip")) {
        auto *tip = new ToolTips;
        shown.reset(tip);
        tip->showTip(QStringLiteral("价格更新成功"), 0, QRect(0, 0, 900, 600), QPoint(450, 300));
    } else if (window == QLatin1String("standard dialog")) {
        auto *dialog = new CommonDialog(QStringLiteral("意见反馈"), &page);
        shown.reset(dialog);
        dialog->setContentWidget(new QWidget);
    } else if (window == QLatin1String("light dialog")) {
        auto *dialog = new CommonDialog2(&page);
        shown.reset(dialog);
        auto *content = new QWidget;
        content->setStyleSheet(QStringLiteral("background: white;"));
        content->resize(400, 300);
        dialog->setContentWidget(content);
    } else if (window == QLatin1String("daily article")) {
        shown = std::make_unique<DlgArticlesOfLaw>(&page);
    } else if (window == QLatin1String("message box")) {
        auto *box = new MessageBox(&page);
        shown.reset(box);
        box->askToDelete(QStringLiteral("日程"));
    } else {
        shown = std::make_unique<DlgAppraise>(&page);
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
    QTest::addColumn<QString>("expected");
    addFaultRows({{"combo without arrow", "shows no arrow"},
                  {"list over its box", "opens over its box"},
                  {"cramped list rows", "too low for their text"},
                  {"uneven list rows", "indents its rows unevenly"},
                  {"plain button", "in Qt's own look"},
                  {"plain tabs", "in Qt's own look"},
                  {"plain header", "in Qt's own look"},
                  {"plain scroll bar", "in Qt's own look"},
                  {"elided with room", "elides its text"},
                  {"wrapped for a hair", "wraps its one-line text"},
                  {"cut cell", "cuts the wrapped text"}});
}

// The checks of controls and texts, each on a small window that has its
// fault, quiet once it is mended the way the program's pages mend it. A
// control in Qt's own look stands beside a styled button, as on a page.
void tst_VisualFinish::eachControlCheckFindsItsFault()
{
    QFETCH(bool, faulty);
    QFETCH(QString, kind);
    QFETCH(QString, expected);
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
    } else if (kind.contains(QLatin1String("list"))) {
        auto *combo = new QComboBox;
        combo->setObjectName(QStringLiteral("persons"));
        combo->addItems({QStringLiteral("全部"), QStringLiteral("张明远"), QStringLiteral("李思涵"),
                         QStringLiteral("王浩然")});
        combo->setCurrentIndex(3);
        layout->addWidget(combo);
        const bool overBox = faulty && kind.startsWith(QLatin1String("list"));
        const bool cramped = faulty && kind.startsWith(QLatin1String("cramped"));
        const bool uneven = faulty && kind.startsWith(QLatin1String("uneven"));
        if (!overBox)
            sheet += QStringLiteral("QComboBox { combobox-popup: 0; }");
        if (!cramped) {
            combo->setView(new QListView(combo));
            // Without a border of its own (none) the rule's padding reaches
            // only the highlighted row.
            sheet += QStringLiteral("QComboBox QAbstractItemView::item { min-height: 26px; padding: 0 8px;"
                                    " color: #333333; %1 }"
                                    "QComboBox QAbstractItemView::item:selected { background: #FFF7E6;"
                                    " color: #FEA20D; }")
                         .arg(uneven ? QString() : QStringLiteral("border: none;"));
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
        // The row holds one line of the font and its padding, at any
        // density; the text wraps to several lines in the window's width.
        table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().lineSpacing() + 8);
        table->setItem(0, 0, new QTableWidgetItem(name + name + name));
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
    verifyFaults(LookFaults::controlsOf(kind, checked), expected);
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

// Forms whose choices are radio buttons in the program's own look: a round
// mark in the form's colour, or, where they list pages or headings, no mark
// at all. Either way the chosen one must read as chosen.
namespace {
QWidget *(*const kRadioForms[])() = {
    [] { return static_cast<QWidget *>(new DlgPolicy(nullptr)); },
    [] { return static_cast<QWidget *>(new DlgWorkRedord(nullptr)); },
    [] { return static_cast<QWidget *>(new WidgetScheduleType(nullptr)); },
    [] { return static_cast<QWidget *>(new WigCaseExportRecord(nullptr)); },
    [] { return static_cast<QWidget *>(new WigConsultationType(nullptr)); },
    [] { return static_cast<QWidget *>(new WigPersonalSetting(nullptr)); },
    [] { return static_cast<QWidget *>(new WigSelectArticleType(nullptr)); },
};
} // namespace

void tst_VisualFinish::chosenRadioButtonsStandOut_data()
{
    QTest::addColumn<int>("form");
    const char *const names[] = {"DlgPolicy",           "DlgWorkRedord",       "WidgetScheduleType",
                                 "WigCaseExportRecord", "WigConsultationType", "WigPersonalSetting",
                                 "WigSelectArticleType"};
    static_assert(std::size(names) == std::size(kRadioForms));
    for (int i = 0; i < int(std::size(names)); ++i)
        QTest::newRow(names[i]) << i;
}

void tst_VisualFinish::chosenRadioButtonsStandOut()
{
    QFETCH(int, form);
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    const std::unique_ptr<QWidget> shown(kRadioForms[form]());
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown->window()));
    const QList<QRadioButton *> radios = shown->findChildren<QRadioButton *>();
    QVERIFY(!radios.isEmpty());
    for (QRadioButton *radio : radios) {
        // Alone, so that it can be cleared as well as chosen.
        radio->setAutoExclusive(false);
        if (QButtonGroup *group = radio->group())
            group->setExclusive(false);
        radio->setChecked(false);
        const QImage cleared = radio->grab().toImage();
        radio->setChecked(true);
        const QImage chosen = radio->grab().toImage();
        // A mark or the text changes colour; a stray pixel or two is no sign.
        int changed = 0;
        for (int y = 0; y < chosen.height(); ++y) {
            for (int x = 0; x < chosen.width(); ++x) {
                const QColor a = chosen.pixelColor(x, y);
                const QColor b = cleared.pixelColor(x, y);
                changed +=
                    qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) > 48;
            }
        }
        QVERIFY2(changed >= 12,
                 qPrintable(QStringLiteral("%1: %2 pixels").arg(radio->objectName()).arg(changed)));
    }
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

// The case form's four tabs start their fields at one distance from the
// dialog's edge, so a lawyer moving between them reads one column of fields
// (they started 11 to 27 px apart), and a party's framed phone row is only as
// tall as its field (it took the height the page left over).
void tst_VisualFinish::caseFormTabsLineUpTheirFields()
{
    // The sheet as the main window sets it, sized for the screen.
    qApp->setStyleSheet(
        scaleStyleSheetPx(currentLogicalDpi(), QtSingleApplication::applicationStyleSheet(false)));
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    DlgAddCase form(nullptr);
    form.setAddMode(true);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *tabs = form.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    QVERIFY(tabs);
    const QList<QPair<int, QString>> firstFields{{0, QStringLiteral("lineEdit_caseName")},
                                                 {1, QStringLiteral("frame_dateTimeBg")},
                                                 {2, QStringLiteral("lineEdit_sljgah")},
                                                 {3, QStringLiteral("frame_mandator")}};
    QStringList starts;
    QSet<int> distinct;
    for (const auto &[tab, name] : firstFields) {
        tabs->setCurrentIndex(tab);
        QWidget *field = tabs->widget(tab)->findChild<QWidget *>(name);
        QVERIFY2(field, qPrintable(name));
        QTRY_VERIFY(field->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const int left = field->mapTo(&form, QPoint()).x();
        starts << QStringLiteral("%1 at %2").arg(name).arg(left);
        distinct.insert(left);
    }
    QVERIFY2(distinct.size() == 1, qPrintable(starts.join(QStringLiteral(", "))));

    auto *box = tabs->widget(3)->findChild<QWidget *>(QStringLiteral("frame_contactItemBg"));
    auto *phone = tabs->widget(3)->findChild<QWidget *>(QStringLiteral("lineEdit_telePhone"));
    QVERIFY(box && phone);
    QVERIFY2(
        box->height() <= phone->height() + 4,
        qPrintable(
            QStringLiteral("phone box %1 px for a %2 px field").arg(box->height()).arg(phone->height())));
}

void tst_VisualFinish::everyPageAndDialogIsDrawn()
{
    const QStringList problems = LookTour::walk({3, 4, 5, 6, 7, 8, 9});
    for (const QString &problem : problems)
        qWarning("%s", qPrintable(problem));
    QVERIFY2(problems.isEmpty(), "unfinished looks, listed above");
}

namespace {

// Opens every drop-down the form shows and says what looks unfinished about
// its list: laid over its box, rows too low or unevenly set in (the look
// checks), text less than a padding's width from the frame, or the chosen
// row in Qt's own highlight.
QStringList dropDownFaults(QWidget *form, int &opened)
{
    QStringList faults;
    for (QComboBox *combo : form->findChildren<QComboBox *>()) {
        if (!combo->isVisible())
            continue;
        if (combo->count() < 2)
            combo->addItems({QStringLiteral("一般"), QStringLiteral("重要")});
        combo->setCurrentIndex(1);
        combo->showPopup();
        QWidget *list = combo->view()->window();
        if (!QTest::qWaitFor([list] { return list->isVisible(); }, TestEnv::waitMs)) {
            faults << QStringLiteral("%1 opens no list").arg(LookFaults::objectPath(combo));
            continue;
        }
        ++opened;
        const QString name = LookFaults::objectPath(combo);
        faults += LookFaults::controlsOf(name, list);
        const QPair<int, int> insets = LookFaults::rowInsets(combo->view(), combo->modelColumn());
        if (insets.first < 6)
            faults << QStringLiteral("%1: rows set in %2 px").arg(name).arg(insets.first);
        QAbstractItemView *view = combo->view();
        const QRect chosen = view->visualRect(combo->model()->index(1, combo->modelColumn()));
        const QImage picture = view->viewport()->grab().toImage();
        const qreal ratio = picture.devicePixelRatio();
        const QColor drawn =
            picture.pixel(qRound((chosen.right() - 2) * ratio), qRound(chosen.center().y() * ratio));
        if (drawn == QApplication::palette(view).color(QPalette::Highlight))
            faults << QStringLiteral("%1: the chosen row in Qt's highlight").arg(name);
        combo->hidePopup();
    }
    return faults;
}

} // namespace

// The forms' drop-downs open under their boxes in the program's rows, as the
// case pages' filters do: Qt's own list was laid over the box, its rows
// cramped and the chosen one in Qt's blue.
void tst_VisualFinish::formDropDownsOpenInTheProgramsRows()
{
    qApp->setStyleSheet(QtSingleApplication::applicationStyleSheet(false));
    const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    std::vector<std::unique_ptr<QWidget>> forms;
    forms.push_back(std::make_unique<DlgAddCase>(nullptr));
    forms.push_back(std::make_unique<DlgAddEditContact>(nullptr));
    forms.push_back(std::make_unique<DlgEditAdvisoryUnit>(nullptr));
    forms.push_back(std::make_unique<WigEditProfessional>(nullptr));
    forms.push_back(std::make_unique<WigLawyerArticleTag>(nullptr));
    forms.push_back(std::make_unique<WigLawyerAppraise>(nullptr));
    forms.push_back(std::make_unique<WigWorkRecordType>(nullptr));
    forms.push_back(std::make_unique<WigRecordAddrEdit>(nullptr));
    QStringList faults;
    int opened = 0;
    for (const auto &form : forms) {
        form->move(200, 150);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The contact form shows the unit kind for a unit.
        if (auto *unit = form->findChild<QCheckBox *>(QStringLiteral("checkBox_unit")))
            unit->click();
        const QList<QTabWidget *> tabs = form->findChildren<QTabWidget *>();
        if (tabs.isEmpty())
            faults += dropDownFaults(form.get(), opened);
        for (QTabWidget *pages : tabs) {
            for (int page = 0; page < pages->count(); ++page) {
                pages->setCurrentIndex(page);
                faults += dropDownFaults(pages->widget(page), opened);
            }
        }
        form->hide();
    }
    // 案件类型, 代理程序, 诉讼角色, 收费类型, a party's 角色, the unit kind, 客户状态,
    // 行业类别, 服务类型, 分类, the tag picker's 分类, the appraisal filter, the
    // record's 分类 and 地点.
    QVERIFY2(opened >= 14, qPrintable(QString::number(opened)));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_VisualFinish)
#include "tst_VisualFinish_web.moc"
