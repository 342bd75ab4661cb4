#pragma once

// Qt 5's style sheets give a field's placeholder the colour of the text they
// set, and have no rule of their own for it: a hint such as "请输入标题名称"
// then reads as typed text. Once installed, every line and text edit gets
// its placeholder back as a lighter shade of its text after each polish.
namespace PlaceholderTint {

// Installs the application-wide watch; later calls do nothing.
void install();

} // namespace PlaceholderTint
