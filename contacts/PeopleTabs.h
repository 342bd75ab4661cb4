#pragma once

class QBoxLayout;
class QButtonGroup;
class QWidget;

// The three places the people pickers take people from, as checkable tool
// buttons under one exclusive group: "团队" (id 0), "本所" (id 1) and
// "非本所" (id 2), the first checked.
namespace PeopleTabs {

void addTo(QButtonGroup *group, QBoxLayout *layout, QWidget *parent);

} // namespace PeopleTabs
