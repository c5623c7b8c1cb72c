// The baseline of the start-up benchmark: a plain Qt Widgets window that reports its
// first painted frame the way vorna does.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class BareWindow final : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_reported)
            return;
        m_reported = true;
        QTimer::singleShot(0, [] { std::fputs("first frame drawn\n", stderr); });
    }

private:
    bool m_reported = false;
};

}  // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    BareWindow window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.setGeometry(10, 10, 1280, 720);
    window.show();
    return QApplication::exec();
}
