#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// A marketplace page whose real content is still being written: a return
// button above the under-construction note, and a line for what the page
// was handed.
struct SelvardStub
{
    QPushButton *back = nullptr;
    QLabel *detail = nullptr;
};

SelvardStub buildSelvardStub(QWidget *page, const QString &title);
