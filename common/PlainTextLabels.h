#pragma once

class QApplication;

// Labels show their text as written. Names, titles and messages come from the
// service and from other users; a label left at Qt::AutoText would render
// "<b>x</b>" in bold, follow "<a href=…>" and load "<img src=…>". Every label
// still at Qt::AutoText when it is first polished (before it is first shown
// or drawn) is switched to Qt::PlainText; tool tips and message boxes are
// labels too. A label that shows markup the program builds sets
// Qt::RichText itself and escapes the values it puts in.
//
// Qt's tool tip is a label that polishes itself before it takes its first
// text, so every tool tip (setToolTip, QToolTip::showText) is plain text:
// give it the text as it is, neither escaped nor wrapped in markup, which
// would show as typed too.
namespace PlainTextLabels {

// Done once for every QApplication that loads this code, as it starts.
void install(QApplication *app);

} // namespace PlainTextLabels
