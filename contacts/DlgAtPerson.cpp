#include "contacts/DlgAtPerson.h"

#include "contacts/WigAtPerson.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QTableWidget>

namespace {
constexpr int RowHeight = 40;
}

DlgAtPerson::DlgAtPerson(QWidget *parent, int singleChoice)
    : QDialog(parent), m_singleChoice(singleChoice != 0)
{
    setObjectName(QStringLiteral("DlgAtPerson"));
    setWindowTitle(QStringLiteral("Form"));
    resize(166, 162);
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
    m_table->setFixedHeight(persons.size() * RowHeight);
}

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
    if (!m_singleChoice || !checked)
        return;
    for (WigAtPerson *row : qAsConst(m_rows)) {
        if (row != sender())
            row->setChecked(false);
    }
}

bool DlgAtPerson::eventFilter(QObject *watched, QEvent *event)
{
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
    return QDialog::eventFilter(watched, event);
}
