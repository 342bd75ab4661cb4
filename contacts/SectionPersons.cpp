/*
 * Holds a section's persons as plain records and builds the list view for them on the first
 * unfolding. Until then setPersons only stores and showAgain does nothing; afterwards setPersons
 * also refills the rows.
 */
#include "contacts/SectionPersons.h"

#include <QBoxLayout>

SectionPersons::SectionPersons(QBoxLayout *layout, RowWidgetView::MakeRow make, PersonRows::ShowPerson show,
                               PersonRows::Pictures pictures)
    : m_layout(layout), m_make(std::move(make)), m_show(std::move(show)), m_pictures(pictures)
{}

void SectionPersons::setPersons(const QVector<Network::LawyerInfo> &persons)
{
    m_persons = persons;
    if (m_rows)
        m_rows->fill(m_persons, true);
}

void SectionPersons::unfolded()
{
    if (m_rows)
        return;
    auto *view = new RowWidgetView(m_layout->parentWidget());
    view->setObjectName(QStringLiteral("listView_persons"));
    view->setFitsRows(true);
    // The rows stand on the section as its own widgets would.
    view->setFrameShape(QFrame::NoFrame);
    view->viewport()->setAutoFillBackground(false);
    // PersonRows makes itself a child of the view, so nothing here deletes it; a set m_rows also
    // marks the section as built.
    m_rows = new PersonRows(view, m_make, m_show, m_pictures);
    m_rows->fill(m_persons, true);
    m_layout->addWidget(view);
}

void SectionPersons::showAgain(const QStringList &keys)
{
    if (m_rows)
        m_rows->showAgain(keys);
}
