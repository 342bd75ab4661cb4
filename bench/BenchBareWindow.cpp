// bench_bare_window: a bare Qt Widgets window of the login window's size
// showing one line of text in the font Torvale draws with (WenQuanYi Micro Hei,
// 13 px): any real window draws text, which costs the font set-up. It runs
// until ended; bench_first_paint times its first frame.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(13);
    QApplication::setFont(font);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("账号登录"), &window));
    window.resize(931, 579);
    window.show();
    return app.exec();
}
