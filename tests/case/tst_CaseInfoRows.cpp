/*
 * Feeds case data into the payment tile and the case information panel and reads the result back
 * from their child widgets, found by object name. The small builders below fill just the fields a
 * test needs, and the rest keep their defaults. The last test covers clearLayout, where the moment
 * of deletion matters: widgets leave the layout at once but are destroyed later. Tests that depend
 * on this run the pending deletions themselves, since no event loop does it for them in between.
 */
#include "app/MetaTypes.h"
#include "case/CaseInfoShow.h"
#include "case/WigMoneyAccount.h"
#include "common/DateTimeCalendar.h"
#include "common/UiUtils.h"

#include <QDate>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QTest>

using namespace LawCaseNet;

namespace {

// A label that is not found gives a text such as "<missing label_reason>", so the failed
// comparison names it instead of the test crashing on a null pointer.
QString labelText(const QWidget *panel, const char *name)
{
    const auto *label = panel->findChild<QLabel *>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
}

LawCaseMoney money(double amount, const QString &date, const QString &lawCaseId = QString())
{
    LawCaseMoney entry;
    entry.lawCaseId = lawCaseId;
    entry.paymoney = amount;
    entry.paydate = date;
    return entry;
}

Network::LawyerInfo lawyer(const QString &name)
{
    Network::LawyerInfo info;
    info.realname = name;
    return info;
}

} // namespace

// The payment tile, the case information panel and clearLayout, on the
// offscreen platform without a service.
class tst_CaseInfoRows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void paymentShowsTwoDecimalsInRange_data();
    void paymentShowsTwoDecimalsInRange();
    void paymentKeepsItsCaseAndDate();
    void readOnlyPaymentOpensNoPicker();
    void closeOnlyAsks();

    void panelShowsTheCase_data();
    void panelShowsTheCase();
    void panelJoinsPeopleAndLaysOutPayments();
    void clearInfoKeepsStartTimeAndCaption();
    void clearLayoutEmptiesAndDeletesLater();
};

void tst_CaseInfoRows::initTestCase()
{
    registerMetaTypes();
}

// Each row gives the amount set, the text shown and the amount read back. The spin box rounds and
// limits the value itself, so the original is lost: 12.346 reads back as 12.35, -5 as 0 and 5e9 as
// 999999999.
void tst_CaseInfoRows::paymentShowsTwoDecimalsInRange_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("read");
    QTest::newRow("rounded") << 12.346 << "12.35" << 12.35;
    QTest::newRow("negative") << -5.0 << "0.00" << 0.0;
    QTest::newRow("over the top") << 5e9 << "999999999.00" << 999999999.0;
}

void tst_CaseInfoRows::paymentShowsTwoDecimalsInRange()
{
    QFETCH(double, amount);
    QFETCH(QString, shown);
    QFETCH(double, read);
    WigMoneyAccount row(nullptr);
    row.setData(money(amount, "2026-01-02"));
    QCOMPARE(row.findChild<QDoubleSpinBox *>("doubleSpinBox_money")->text(), shown);
    QCOMPARE(row.getData().paymoney, read);
}

// The case identifier has no field in the tile, yet it must come back from getData() with the
// edited amount and date. A second setData() replaces the first completely, so c2 remains and c1
// is gone.
void tst_CaseInfoRows::paymentKeepsItsCaseAndDate()
{
    WigMoneyAccount row(nullptr);
    auto *date = row.findChild<QLineEdit *>("lineEdit_dateTimeMoney");
    // A new tile starts with today's date.
    QCOMPARE(date->text(), QDate::currentDate().toString("yyyy-MM-dd"));
    QCOMPARE(row.getData().lawCaseId, QString());

    row.setData(money(1, "2026-03-04", "c1"));
    row.setData(money(2, "", "c2"));
    // An empty date is shown as empty; it does not fall back to today.
    QCOMPARE(date->text(), QString());
    row.findChild<QDoubleSpinBox *>("doubleSpinBox_money")->setValue(8);
    // Stands in for a choice in the date picker by calling the slot directly.
    row.slotDateTime("2026-05-06");
    const LawCaseMoney read = row.getData();
    QCOMPARE(read.lawCaseId, QString("c2"));
    QCOMPARE(read.paymoney, 8.0);
    QCOMPARE(read.paydate, QString("2026-05-06"));
}

// The same click on the date is made twice: while the tile is editable it opens the picker at the
// tile's date, and after setEditable(false) it must do nothing.
void tst_CaseInfoRows::readOnlyPaymentOpensNoPicker()
{
    WigMoneyAccount row(nullptr);
    row.setData(money(1, "2026-03-04"));
    auto *date = row.findChild<QLineEdit *>("lineEdit_dateTimeMoney");

    QTest::mouseClick(date, Qt::LeftButton);
    QVERIFY(row.datePicker()->isVisible());
    QCOMPARE(row.datePicker()->selection(), QString("2026-03-04"));
    // The picker has to be closed here, or the last check would find it still open from the first
    // click.
    row.datePicker()->hide();

    row.setEditable(false);
    QVERIFY(row.findChild<QPushButton *>("pushButton_closeMoney")->isHidden());
    QVERIFY(row.findChild<QPushButton *>("dateTimeButton")->isHidden());
    QVERIFY(!row.findChild<QDoubleSpinBox *>("doubleSpinBox_money")->isEnabled());
    QTest::mouseClick(date, Qt::LeftButton);
    QVERIFY(!row.datePicker()->isVisible());
}

// The close button only sends signalClose; taking the tile away is left to whoever receives it.
void tst_CaseInfoRows::closeOnlyAsks()
{
    QWidget host;
    auto *row = new WigMoneyAccount(&host);
    QSignalSpy closed(row, &WigMoneyAccount::signalClose);
    QTest::mouseClick(row->findChild<QPushButton *>("pushButton_closeMoney"), Qt::LeftButton);
    QCOMPARE(closed.size(), 1);
    // Carries out any pending deleteLater(), so a tile that had scheduled its own deletion would
    // be gone before the count.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(host.findChildren<WigMoneyAccount *>().size(), 1);
}

// The nature of the case selects the caption of the amount. Only the criminal row expects 涉案金额;
// the civil one and the empty one share 标的额.
void tst_CaseInfoRows::panelShowsTheCase_data()
{
    QTest::addColumn<QString>("nature");
    QTest::addColumn<QString>("caption");
    QTest::newRow("criminal") << "刑事案件"
                              << "涉案金额：";
    QTest::newRow("civil") << "民事案件"
                           << "标的额：";
    QTest::newRow("none") << ""
                          << "标的额：";
}

void tst_CaseInfoRows::panelShowsTheCase()
{
    QFETCH(QString, nature);
    QFETCH(QString, caption);
    LawCaseInfo info;
    info.name = "借款案";
    info.causenaturename = nature;
    info.causeNames = QStringList{"甲", "乙"};
    info.targetmoney = "5000";
    info.casenum = "内-1";
    info.courtnum = "法-2";
    info.starttime = "2026-01-01";
    CaseInfoShow panel(nullptr);
    panel.setCaseInfo(info);
    QCOMPARE(labelText(&panel, "label_9_bde"), caption);
    QCOMPARE(labelText(&panel, "label_biaodi"), QString("5000 元"));
    // No fee was set, and the unit is added even to an empty value, which leaves a space and 元.
    QCOMPARE(labelText(&panel, "label_lawFee"), QString(" 元"));
    // Causes are joined without a separator, unlike the people in the next test, who are joined
    // with a comma.
    QCOMPARE(labelText(&panel, "label_reason"), QString("甲乙"));
    QCOMPARE(labelText(&panel, "label_lawID"), QString("内-1"));
    QCOMPARE(labelText(&panel, "label_acceptID"), QString("法-2"));
    QCOMPARE(labelText(&panel, "label_ajlx"), nature);
}

// Covers setCaseDetail() with people and payments, then with an empty detail on the same panel, so
// leftovers of the first call would show up.
void tst_CaseInfoRows::panelJoinsPeopleAndLaysOutPayments()
{
    CaseDetailTwo detail;
    detail.lawCaseMember = {lawyer("张"), lawyer("李")};
    UserContactNet::ContactListItem client;
    client.name = "王";
    // The same client twice gives the name twice; duplicates are not dropped.
    detail.contactsList = {client, client};
    for (int i = 1; i <= 4; ++i)
        detail.lawCaseMoney << money(i * 100, QString("2026-01-0%1").arg(i));

    CaseInfoShow panel(nullptr);
    panel.setCaseDetail(detail);
    QCOMPARE(labelText(&panel, "label_undertaker"), QString("张,李"));
    QCOMPARE(labelText(&panel, "label_mandator"), QString("王,王"));

    auto *grid = panel.findChild<QGridLayout *>("gridLayout_Account");
    QCOMPARE(grid->count(), 4);
    for (int i = 0; i < 4; ++i) {
        // Tiles fill the grid three to a row: index 2 is at row 0, column 2, and index 3 starts
        // row 1 at column 0.
        auto *row = qobject_cast<WigMoneyAccount *>(grid->itemAtPosition(i / 3, i % 3)->widget());
        QVERIFY(row);
        QCOMPARE(row->getData().paymoney, double((i + 1) * 100));
        // Of the four tiles only the last, at index 3, has its icon hidden.
        QCOMPARE(row->findChild<QLabel *>("label_Icon")->isHidden(), i == 3);
        // Tiles in the panel have no close button, as the panel only displays payments.
        QVERIFY(row->findChild<QPushButton *>("pushButton_closeMoney")->isHidden());
    }

    // A detail without people or payments empties both.
    panel.setCaseDetail(CaseDetailTwo());
    QCOMPARE(labelText(&panel, "label_undertaker"), QString());
    QCOMPARE(labelText(&panel, "label_mandator"), QString());
    // The grid is empty as soon as the call returns, with no deletions run in between.
    QCOMPARE(grid->count(), 0);
    QCOMPARE(labelText(&panel, "label_13_dzzj"), QString("到账资金："));

    // setMembers() alone replaces the names, without a new detail.
    panel.setMembers({lawyer("赵")});
    QCOMPARE(labelText(&panel, "label_undertaker"), QString("赵"));
}

// clearInfo() is not a full reset: name, remark and payments go, but the start time of the last
// case stays until another case is set.
void tst_CaseInfoRows::clearInfoKeepsStartTimeAndCaption()
{
    CaseDetailTwo detail;
    detail.lawCaseInfo.name = "案";
    detail.lawCaseInfo.starttime = "2026-02-03";
    detail.lawCaseInfo.causenaturename = "民事案件";
    detail.lawCaseInfo.description = "备注";
    detail.lawCaseMoney << money(1, "");
    CaseInfoShow panel(nullptr);
    panel.setCaseDetail(detail);
    panel.clearInfo();
    QCOMPARE(labelText(&panel, "label_caseNameCaseInfoShow"), QString());
    QCOMPARE(labelText(&panel, "label_beizhuCaseInfoShow"), QString());
    QCOMPARE(labelText(&panel, "label_createTime"), QString("2026-02-03"));
    QCOMPARE(labelText(&panel, "label_9_bde"), QString("标的额："));
    QCOMPARE(panel.findChild<QGridLayout *>("gridLayout_Account")->count(), 0);
}

// The layout holds one item of each kind, a widget, a spacer and a nested layout, because
// clearLayout treats them differently. The QPointers turn null when their labels are destroyed,
// which shows when that happens.
void tst_CaseInfoRows::clearLayoutEmptiesAndDeletesLater()
{
    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    QPointer<QLabel> label = new QLabel("a", &host);
    layout->addWidget(label);
    layout->addSpacerItem(new QSpacerItem(1, 1));
    auto *nested = new QHBoxLayout;
    QPointer<QLabel> inner = new QLabel("b", &host);
    nested->addWidget(inner);
    layout->addLayout(nested);
    // The label must be visible beforehand, or finding it not visible after the call would prove
    // nothing.
    host.show();

    clearLayout(layout);
    QCOMPARE(layout->count(), 0);
    QVERIFY(label);
    // The label is detached and hidden at once but still alive, so pointers to it stay valid until
    // the deferred deletion runs.
    QVERIFY(!label->parent());
    QVERIFY(!label->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!label);
    // The nested layout's widgets stay with their parent.
    QVERIFY(inner);
    QCOMPARE(inner->parentWidget(), &host);

    // Clearing an empty layout is allowed and changes nothing.
    clearLayout(layout);
    QCOMPARE(layout->count(), 0);
}

QTEST_MAIN(tst_CaseInfoRows)
#include "tst_CaseInfoRows.moc"
