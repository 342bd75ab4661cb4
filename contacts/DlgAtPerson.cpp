/*
 * Fills a one-column table with a tickable row per person, sizes the window around it by
 * arithmetic and hands over the ticked persons when the window loses activation. Callers fill it
 * with setPersons first, since setCheckedPersons works on the rows made there and showAt counts
 * them. m_rows holds the row widgets in table order and is what the ticks are read from.
 */
#include "contacts/DlgAtPerson.h"

#include "common/ScreenPlacement.h"
#include "contacts/WigAtPerson.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLayout>
#include <QTableWidget>

namespace {
constexpr int RowHeight = 40;
constexpr int DefaultWidth = 166;
constexpr int DefaultHeight = 162;
} // namespace

DlgAtPerson::DlgAtPerson(QWidget *parent, int singleChoice)
    : QDialog(parent), m_singleChoice(singleChoice != 0)
{
    setObjectName(QStringLiteral("DlgAtPerson"));
    setWindowTitle(QStringLiteral("Form"));
    resize(DefaultWidth, DefaultHeight);
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setStyleSheet(QStringLiteral(
        "#frame{\n\tbackground-color: rgb(255,255,255);\n\tborder: 1px solid rgb(240,240,240);\n}"));
    auto *inner = new QVBoxLayout(frame);
    inner->setObjectName(QStringLiteral("verticalLayout_2"));
    inner->setSpacing(0);
    inner->setContentsMargins(1, 1, 1, 1);
    m_table = new QTableWidget(frame);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    inner->addWidget(m_table);
    inner->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    outer->addWidget(frame);

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // The dialog filters its own events, which is how eventFilter below gets to see its
    // WindowDeactivate.
    installEventFilter(this);
    m_table->setAlternatingRowColors(true);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setShowGrid(false);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setFocusPolicy(Qt::NoFocus);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->setRowCount(0);
    m_table->setColumnCount(1);
    m_table->setFixedHeight(8);
}

DlgAtPerson::~DlgAtPerson() = default;

void DlgAtPerson::setPersons(const QVector<Network::LawyerInfo> &persons)
{
    for (WigAtPerson *row : qAsConst(m_rows))
        row->deleteLater();
    m_rows.clear();
    m_table->clear();
    m_table->setRowCount(0);
    m_table->setColumnCount(1);
    m_table->setRowCount(persons.size());
    for (int i = 0; i < persons.size(); ++i) {
        auto *row = new WigAtPerson(this);
        row->setLawyerInfo(persons.at(i));
        connect(row, &WigAtPerson::signalPerson, this, &DlgAtPerson::slotRowChecked);
        m_table->setCellWidget(i, 0, row);
        m_table->setColumnWidth(0, width() - 2);
        m_table->setRowHeight(i, RowHeight);
        m_rows.append(row);
    }
    fitRows(persons.size());
}

// Gives the table exactly the height of shownRows and the window at least DefaultHeight. Three
// rows need 3 * 40 = 120 plus the edges, so the window stays at 162 and the spacer takes the rest;
// ten rows make it 400 plus the edges.
void DlgAtPerson::fitRows(int shownRows)
{
    ensurePolished();
    m_table->setFixedHeight(shownRows * RowHeight);
    // At once, not when shown: whoever places the pop-up places it with the
    // size it shows at. Until the pop-up is first shown its layouts leave
    // the table out (its widgets count as hidden), so the height is summed
    // here; the layouts are brought up to date so that their minimum does
    // not hold on to an earlier fill's height.
    QLayout *aroundTable = m_table->parentWidget()->layout();
    aroundTable->invalidate();
    aroundTable->activate();
    layout()->invalidate();
    layout()->activate();
    resize(width(), qMax(DefaultHeight, shownRows * RowHeight + heightAroundTable()));
}

// Sums the margins and the frame's edge above and below the table. The spacer is left out because
// it can shrink to nothing.
int DlgAtPerson::heightAroundTable() const
{
    const QWidget *frame = m_table->parentWidget();
    const QMargins outer = layout()->contentsMargins();
    const QMargins inner = frame->layout()->contentsMargins();
    const int edge = qobject_cast<const QFrame *>(frame)->frameWidth();
    return outer.top() + outer.bottom() + inner.top() + inner.bottom() + 2 * edge;
}

void DlgAtPerson::showAt(const QPoint &topLeft)
{
    // Its frame's edge is the style sheet's.
    ensurePolished();
    const QRect area = availableAreaAt(topLeft);
    // Whole rows only, and at least one even on a very low screen. With 1000 pixels available and
    // 4 around the table, (1000 - 4) / 40 gives 24, so 30 persons show as 24 rows. Starting from
    // rowCount() lets a pop-up once cut short grow again on a larger screen.
    const int fitting = qMax(1, (area.height() - heightAroundTable()) / RowHeight);
    fitRows(qMin(m_table->rowCount(), fitting));
    showOnScreen(this, topLeft);
}

// Ticks the rows whose allUserId matches. Persons without a row are passed over, and rows that
// match nobody are not touched here.
void DlgAtPerson::setCheckedPersons(const QVector<Network::LawyerInfo> &persons)
{
    for (WigAtPerson *row : qAsConst(m_rows)) {
        for (const Network::LawyerInfo &person : persons) {
            if (row->lawyerInfo().allUserId == person.allUserId) {
                row->setChecked(true);
                break;
            }
        }
    }
}

void DlgAtPerson::slotRowChecked(bool checked)
{
    // Unticking needs no follow-up. This also ends the matter if a row unticked by the loop below
    // reports its own change.
    if (!m_singleChoice || !checked)
        return;
    for (WigAtPerson *row : qAsConst(m_rows)) {
        if (row != sender())
            row->setChecked(false);
    }
}

bool DlgAtPerson::eventFilter(QObject *watched, QEvent *event)
{
    // Acts only when another window, or none, has become active. The signal goes out before
    // close() and carries an empty vector if nothing is ticked.
    if (watched == this && event->type() == QEvent::WindowDeactivate &&
        QApplication::activeWindow() != this) {
        QVector<Network::LawyerInfo> ticked;
        for (WigAtPerson *row : qAsConst(m_rows)) {
            if (row->isChecked())
                ticked.append(row->lawyerInfo());
        }
        emit signalPerson(ticked);
        close();
    }
    // The event is passed on, not consumed, so the dialog still handles its deactivation as usual.
    return QDialog::eventFilter(watched, event);
}
