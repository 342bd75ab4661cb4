/*
 * Creates the tab buttons of a people picker from a static table and enters each into the caller's
 * button group and layout.
 */
#include "contacts/PeopleTabs.h"

#include "common/ToolButton.h"

#include <QBoxLayout>
#include <QButtonGroup>

namespace PeopleTabs {

void addTo(QButtonGroup *group, QBoxLayout *layout, QWidget *parent)
{
    struct Tab
    {
        const char *text;
        const char *name;
        const char *icon;
        const char *checkedIcon;
    };
    static const Tab tabs[] = {
        {"团队", "toolButton_team", ":/images/team/teamLawyerNormal.png",
         ":/images/team/teamLawyerSelected.png"},
        {"本所", "toolButton_lawOffice", ":/images/team/cooperationLawNormal.png",
         ":/images/team/cooperationLawSelected.png"},
        {"非本所", "toolButton_otherOffice", ":/images/team/nonInstituteLawNormal.png",
         ":/images/team/nonInstituteLawSelected.png"},
    };
    group->setExclusive(true);
    int id = 0;
    for (const Tab &tab : tabs) {
        // The captions are Chinese and need UTF-8 decoding; the object names and icon paths are
        // plain ASCII, for which Latin-1 is enough.
        auto *button = new ToolButton(QString::fromUtf8(tab.text), parent, Qt::ToolButtonTextUnderIcon,
                                      QString::fromLatin1(tab.icon), QString::fromLatin1(tab.checkedIcon));
        button->setObjectName(QString::fromLatin1(tab.name));
        // The id is the tab's place in the table, so moving an entry changes the ids that callers
        // see.
        group->addButton(button, id++);
        layout->addWidget(button);
    }
    group->button(0)->setChecked(true);
}

} // namespace PeopleTabs
