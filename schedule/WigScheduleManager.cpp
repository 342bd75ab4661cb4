/*
 * Switches one stacked page between the day, week and month views and slides the entry form over
 * them. The day view is built at once, the week and month views and the form on first use, so code
 * that touches those three must allow for null. The search text and m_type make up the filter:
 * passFilter hands it to the views that exist, and a view built later receives it on creation.
 * Requests to add or edit an entry end in slideInForm, the form's return signal in slotReturn, and
 * update signals reload just the view on top.
 */
#include "schedule/WigScheduleManager.h"

#include "common/Constants.h"
#include "common/FirstRunGuide.h"
#include "common/Global.h"
#include "common/UiUtils.h"
#include "schedule/WigAddModifySchedule.h"
#include "schedule/WigDaySchedule.h"
#include "schedule/WigMonthSchedule.h"
#include "schedule/WigWeekSchedule.h"
#include "ui_WigScheduleManager.h"

#include <QDate>
#include <QListView>

namespace {

// Reads the week bounds that reach slotWeekClicked as text; a string of another shape parses to an
// invalid QDate.
const QString DayFormat = QStringLiteral("yyyy-MM-dd");

// The rectangle of a guide area, mapped to the screen through the widget it
// lies in.
QRect scheduleGuideOnScreen(const QRect &rect, const QWidget *mapper)
{
    // Only the corner is mapped and the size is kept: with the mapper's corner at (100, 50) on the
    // screen, a corner at (10, 20) becomes (110, 70).
    return QRect(mapper->mapToGlobal(rect.topLeft()), rect.size());
}

} // namespace

WigScheduleManager::WigScheduleManager(QWidget *parent) : QWidget(parent), ui(new Ui::WigScheduleManager)
{
    // setupUi also connects the on_... slots by object name, so renaming a widget in the form cuts
    // its slot off without a compile error.
    ui->setupUi(this);
    // A plain list, whose rows the style sheet draws (Qt's own drop-down rows ignore it).
    ui->comboBox->setView(new QListView(ui->comboBox));
    ui->verticalLayout_2->setSpacing(scaleByDpi(6));
    // Built here and never replaced, which is why the other methods use m_dayView without a null
    // test.
    m_dayView = new WigDaySchedule(this);
    connect(m_dayView, &WigDaySchedule::signalEditSchedule, this, &WigScheduleManager::slotEditSchedule);
    connect(m_dayView, &WigDaySchedule::signalNewGuid, this, &WigScheduleManager::DelayTriggel);
    ui->stackedWidget->addWidget(m_dayView);
    ui->label_weekDate->hide();
}

WigScheduleManager::~WigScheduleManager()
{
    // The Ui object is a plain struct outside Qt's parent tree, so it needs its own delete; the
    // widgets it points to belong to their parents.
    delete ui;
}

QString WigScheduleManager::editedScheduleId() const
{
    return m_form ? m_form->scheduleId() : QString();
}

void WigScheduleManager::showDayView()
{
    // setChecked emits no clicked signal, so the day button's slot does not run and its work is
    // repeated here.
    ui->stackedWidget->setCurrentWidget(m_dayView);
    ui->pushButton_day->setChecked(true);
    showViewButtons(true, false);
}

void WigScheduleManager::showViewButtons(bool dayButtons, bool weekDate)
{
    ui->pushButton_Totoday->setVisible(dayButtons);
    ui->pushButton_newschedul->setVisible(dayButtons);
    ui->label_weekDate->setVisible(weekDate);
}

void WigScheduleManager::slotUpDateScheduleToWidget()
{
    // Only the view on top is reloaded. A week view that is hidden now reloads itself in its
    // showEvent.
    QWidget *current = ui->stackedWidget->currentWidget();
    if (current == m_dayView)
        m_dayView->reload();
    else if (m_monthView && current == m_monthView)
        m_monthView->reload();
    else if (m_weekView && current == m_weekView)
        m_weekView->reload();
}

void WigScheduleManager::on_pushButton_day_clicked()
{
    showViewButtons(true, false);
    ui->stackedWidget->setCurrentWidget(m_dayView);
}

void WigScheduleManager::on_pushButton_week_clicked()
{
    showViewButtons(false, true);
    if (!m_weekView) {
        m_weekView = new WigWeekSchedule(this);
        // passFilter skips a view that does not exist yet, so the filter in force has to be handed
        // over here. The new view is not visible at this point and just stores it, without sending
        // a request.
        m_weekView->setFilter(ui->lineEdit_sarch->text(), m_type);
        // Connected before the view is shown: its showEvent announces the week, and that first
        // signal fills the date label.
        connect(m_weekView, &WigWeekSchedule::signalWeekClicked, this, &WigScheduleManager::slotWeekClicked);
        connect(m_weekView, &WigWeekSchedule::signalNewSchedule, this, &WigScheduleManager::slotNewSchedule);
        connect(m_weekView, &WigWeekSchedule::signalUpdateSchelue, this,
                &WigScheduleManager::slotUpDateScheduleToWidget);
        ui->stackedWidget->addWidget(m_weekView);
    }
    ui->stackedWidget->setCurrentWidget(m_weekView);
}

void WigScheduleManager::on_pushButton_month_clicked()
{
    showViewButtons(false, false);
    if (!m_monthView) {
        m_monthView = new WigMonthSchedule(this);
        // As with the week view, the search text and type chosen before this view existed would
        // otherwise be missing from it.
        m_monthView->setFilter(ui->lineEdit_sarch->text(), m_type);
        ui->stackedWidget->addWidget(m_monthView);
        connect(m_monthView, &WigMonthSchedule::signalNewSchedule, this,
                &WigScheduleManager::slotNewSchedule);
        connect(m_monthView, &WigMonthSchedule::signalUpdateSchelue, this,
                &WigScheduleManager::slotUpDateScheduleToWidget);
    }
    ui->stackedWidget->setCurrentWidget(m_monthView);
}

void WigScheduleManager::on_pushButton_Totoday_clicked()
{
    m_dayView->toToday();
}

WigAddModifySchedule *WigScheduleManager::ensureForm()
{
    // One form serves both new and changed entries. Its signals are connected only on creation;
    // connecting them on each call would run the slots several times per signal.
    if (!m_form) {
        m_form = new WigAddModifySchedule(this);
        // An explicit hide keeps the child from appearing by itself together with the page.
        m_form->hide();
        connect(m_form, &WigAddModifySchedule::signalUpdateSchelue, this,
                &WigScheduleManager::slotUpDateScheduleToWidget);
        connect(m_form, &WigAddModifySchedule::signalReturn, this, &WigScheduleManager::slotReturn);
    }
    return m_form;
}

void WigScheduleManager::slotEditSchedule(QString id)
{
    // The same form may last have been used for a new entry, so the mode is set on each opening,
    // before the entry is loaded.
    WigAddModifySchedule *form = ensureForm();
    form->setModify(true);
    form->loadSchedule(id);
    slideInForm();
}

void WigScheduleManager::slotNewSchedule(QString date)
{
    // The date comes from a week or month view signal, or from the day view's current date when
    // the page's own button is used.
    WigAddModifySchedule *form = ensureForm();
    form->setModify(false);
    form->setStartDay(date);
    slideInForm();
}

void WigScheduleManager::on_pushButton_newschedul_clicked()
{
    slotNewSchedule(m_dayView->currentDate());
}

void WigScheduleManager::slideInForm()
{
    // The start rectangle is the page moved up by its own height: an 800 by 600 page starts at (0,
    // -600) and ends at (0, 0). The form must exist by now, so callers go through ensureForm
    // first.
    const QRect above(0, -height(), width(), height());
    Global::instance()->animateGeometry(m_form, above, rect(), SlideMs);
}

void WigScheduleManager::slotReturn()
{
    // This is a public slot and can be called before any form was built.
    if (!m_form)
        return;
    // The reverse of slideInForm: from covering the page to just above its top edge.
    const QRect above(0, -height(), width(), height());
    Global::instance()->animateGeometry(m_form, rect(), above, SlideMs);
}

void WigScheduleManager::slotWeekClicked(QString strStart, QString strEnd)
{
    // Months and days are written without leading zeros: 2024-05-06 and 2024-05-12 give
    // 2024年5月6日-2024年5月12日.
    const QDate start = QDate::fromString(strStart, DayFormat);
    const QDate end = QDate::fromString(strEnd, DayFormat);
    ui->label_weekDate->setText(QStringLiteral("%1年%2月%3日-%4年%5月%6日")
                                    .arg(start.year())
                                    .arg(start.month())
                                    .arg(start.day())
                                    .arg(end.year())
                                    .arg(end.month())
                                    .arg(end.day()));
}

void WigScheduleManager::on_lineEdit_sarch_textChanged(QString text)
{
    // The search runs on Return only.
    Q_UNUSED(text)
}

void WigScheduleManager::DelayTriggel()
{
    // Each area is measured when its step goes out, once the page lies in
    // its place; the steps go out in this order.
    QWidget *switcher = ui->widget_newGuid;
    // The lambdas capture widget pointers, not rectangles, because the sizes and positions are
    // read only when a step is prepared.
    FirstRunGuide::request(switcher, KEY_NEW_GUID_SCHEDULE_MANGER, 3,
                           [switcher, frame = ui->frame_schedule](QPixmap &pixmap, QRect &rect) {
                               pixmap = switcher->grab();
                               // geometry() is relative to the parent widget, so the frame around
                               // the switcher does the mapping, not the switcher itself.
                               rect = scheduleGuideOnScreen(switcher->geometry(), frame);
                           });
    WigDaySchedule *day = m_dayView;
    QWidget *stack = ui->stackedWidget;
    FirstRunGuide::request(day, KEY_NEW_GUID_SCHEDULE_CALENDER, 4,
                           [day, stack](QPixmap &pixmap, QRect &rect) {
                               // The day view fills in both the picture and the rectangle; the
                               // rectangle is then replaced by its screen position, mapped through
                               // the stack that holds the view.
                               day->calendarGuide(pixmap, rect);
                               rect = scheduleGuideOnScreen(rect, stack);
                           });
    FirstRunGuide::request(day, KEY_NEW_GUID_SCHEDULE_DAY, 5, [day, stack](QPixmap &pixmap, QRect &rect) {
        day->dayCellGuide(pixmap, rect);
        rect = scheduleGuideOnScreen(rect, stack);
    });
}

void WigScheduleManager::on_lineEdit_sarch_returnPressed()
{
    passFilter();
}

void WigScheduleManager::on_comboBox_currentIndexChanged(int index)
{
    // The order must match the combo box rows: index 1 gives 1401, general entries, and index 2
    // gives 1402, court hearings. An index outside the list, such as the -1 of a box without a
    // selection, keeps the previous type.
    static const QStringList types = {QString(), QStringLiteral("1401"), QStringLiteral("1402")};
    if (index >= 0 && index < types.size())
        m_type = types.at(index);
    passFilter();
}

void WigScheduleManager::passFilter()
{
    // The text is read at this moment, so a type change also applies search text that was typed
    // but not yet confirmed with Return.
    const QString keyword = ui->lineEdit_sarch->text();
    m_dayView->setFilter(keyword, m_type);
    if (m_weekView)
        m_weekView->setFilter(keyword, m_type);
    if (m_monthView)
        m_monthView->setFilter(keyword, m_type);
}

void WigScheduleManager::resizeEvent(QResizeEvent *event)
{
    if (m_form)
        m_form->setGeometry(rect());
    QWidget::resizeEvent(event);
}
