#pragma once

#include "contacts/PersonRows.h"

#include <QVector>

class QBoxLayout;

// The persons of a foldable section (one team): records while the section
// is folded, drawn from the first unfolding on by a RowWidgetView that
// shows every row (the page around the sections scrolls) and makes live
// widgets only for the row under the mouse. A folded section builds nothing.
class SectionPersons final
{
    Q_DISABLE_COPY(SectionPersons)

public:
    // The rows go into layout, made by make and filled by show.
    SectionPersons(QBoxLayout *layout, RowWidgetView::MakeRow make, PersonRows::ShowPerson show,
                   PersonRows::Pictures pictures);

    void setPersons(const QVector<Network::LawyerInfo> &persons);
    const QVector<Network::LawyerInfo> &persons() const { return m_persons; }
    // The section unfolded: its rows are built the first time.
    void unfolded();
    // The rows, null while the section has never been unfolded.
    PersonRows *rows() const { return m_rows; }
    void showAgain(const QStringList &keys);

private:
    QBoxLayout *m_layout;
    RowWidgetView::MakeRow m_make;
    PersonRows::ShowPerson m_show;
    PersonRows::Pictures m_pictures;
    QVector<Network::LawyerInfo> m_persons;
    PersonRows *m_rows = nullptr;
};
