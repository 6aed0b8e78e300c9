// A Qt generic plugin that tests load into the real orvella executable
// (QT_QPA_GENERIC_PLUGINS=orvellaprobe) to look at its window from inside:
// it waits for the top-level widget named "HostWindow" to be shown maximised
// with the studio's first real screen (the login screen) inside, prints what
// it sees on standard output, and closes the window the way a user would. The
// executable itself has no test hooks.

#include <cstdio>

#include <QApplication>
#include <QElapsedTimer>
#include <QGenericPlugin>
#include <QTimer>
#include <QWidget>

namespace {

class HostProbe final : public QObject {
public:
    HostProbe() {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, &HostProbe::look);
        timer_.start();
        deadline_.start();
    }

private:
    void look() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() != "HostWindow" || !widget->isVisible() ||
                !widget->isMaximized()) {
                continue;
            }
            auto* login = widget->findChild<QWidget*>("loginScreen");
            if (login == nullptr || !login->isVisible()) {
                continue;
            }
            timer_.stop();
            const QRect restored = widget->normalGeometry();
            std::printf("probe: title=%s maximized=%d restored=%d,%d %dx%d root=%d login=1\n",
                        qPrintable(widget->windowTitle()), widget->isMaximized() ? 1 : 0,
                        restored.x(), restored.y(), restored.width(), restored.height(),
                        widget->findChild<QWidget*>("orvellaApp") != nullptr ? 1 : 0);
            std::fflush(stdout);
            widget->close();
            return;
        }
        if (deadline_.elapsed() > 30000) {
            timer_.stop();
            std::printf("probe: no HostWindow was shown\n");
            std::fflush(stdout);
            QCoreApplication::exit(3);
        }
    }

    QTimer timer_;
    QElapsedTimer deadline_;
};

class HostProbePlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "host_probe.json")

public:
    QObject* create(const QString& key, const QString&) override {
        return key.compare("orvellaprobe", Qt::CaseInsensitive) == 0 ? new HostProbe : nullptr;
    }
};

}  // namespace

#include "host_probe.moc"
