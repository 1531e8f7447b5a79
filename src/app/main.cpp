#include <QApplication>
#include <QLabel>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Morvane Pro"));
    QLabel label(QStringLiteral("Morvane Pro"));
    label.show();
    return app.exec();
}
