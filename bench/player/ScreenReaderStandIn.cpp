// Stands in for a screen reader on the accessibility bus: registers for every object, window
// and focus event of the desktop's programs and takes delivery of them, so that a program's
// accessibility bridge sends what it would send to a real screen reader. Prints "listening"
// once registered; when it is ended with SIGTERM, prints how many events it received.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {

// Only the SIGTERM handler sets this. A volatile sig_atomic_t is the type a handler may write, and
// the timer in main polls it.
volatile std::sig_atomic_t ended = 0;

// Every delivered message adds one to count, whatever its signal.
class EventCounter : public QObject {
    Q_OBJECT
public:
    long long count = 0;
public Q_SLOTS:
    void received(const QDBusMessage&) { ++count; }
};

// The signals of the three interfaces, as the accessibility bus defines them.
const char* const objectSignals[] = {"PropertyChange", "BoundsChanged", "LinkSelected", "StateChanged",
                                     "ChildrenChanged", "VisibleDataChanged", "SelectionChanged", "ModelChanged",
                                     "ActiveDescendantChanged", "Announcement", "AttributesChanged",
                                     "RowInserted", "RowReordered", "RowDeleted", "ColumnInserted",
                                     "ColumnReordered", "ColumnDeleted", "TextBoundsChanged", "TextSelectionChanged",
                                     "TextChanged", "TextAttributesChanged", "TextCaretMoved"};
// PropertyChange appears in this list and among the object signals. Each list is connected on its
// own interface, so both are counted.
const char* const windowSignals[] = {"PropertyChange", "Minimize", "Maximize", "Restore", "Close", "Create",
                                     "Reparent", "DesktopCreate", "DesktopDestroy", "Destroy", "Activate",
                                     "Deactivate", "Raise", "Lower", "Move", "Resize", "Shade", "Unshade",
                                     "Restyle"};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    // The session bus is asked for the address of the separate accessibility bus, where the events
    // travel.
    QDBusInterface launcher(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                            QStringLiteral("org.a11y.Bus"), QDBusConnection::sessionBus());
    const QDBusReply<QString> address = launcher.call(QStringLiteral("GetAddress"));
    if (!address.isValid()) {
        std::fprintf(stderr, "screen_reader_stand_in: no accessibility bus: %s\n",
                     qPrintable(address.error().message()));
        return 1;
    }
    // This is a private connection named a11y; the bus daemon and the registry below are reached
    // through it.
    QDBusConnection bus = QDBusConnection::connectToBus(address.value(), QStringLiteral("a11y"));
    QDBusInterface daemon(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                          QStringLiteral("org.freedesktop.DBus"), bus);
    QDBusInterface registry(QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
                            QStringLiteral("org.a11y.atspi.Registry"), bus);
    // For each kind, two calls are made. The registry is told that this connection's unique name
    // listens to events such as "object:". The bus daemon gets a match rule so that signals of
    // that kind's interface are routed here.
    for (const char* kind : {"Object", "Window", "Focus"}) {
        const QString event = QString::fromLatin1(kind).toLower() + QLatin1Char(':');
        const QDBusMessage registered =
            registry.call(QStringLiteral("RegisterEvent"), event, QStringList(), bus.baseService());
        const QDBusMessage matched = daemon.call(
            QStringLiteral("AddMatch"),
            QStringLiteral("type='signal',interface='org.a11y.atspi.Event.%1'").arg(QString::fromLatin1(kind)));
        // An error reply from either call ends the program with status 1 before "listening" is
        // printed.
        for (const QDBusMessage& reply : {registered, matched}) {
            if (reply.type() == QDBusMessage::ErrorMessage) {
                std::fprintf(stderr, "screen_reader_stand_in: %s\n", qPrintable(reply.errorMessage()));
                return 1;
            }
        }
    }
    EventCounter counter;
    // Empty service and path match any sender and any object, so each named signal of the
    // interface is counted from every program.
    const auto countAll = [&](const char* kind, auto& names) {
        for (const char* name : names)
            bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.") + QString::fromLatin1(kind),
                        QString::fromLatin1(name), &counter, SLOT(received(QDBusMessage)));
    };
    countAll("Object", objectSignals);
    countAll("Window", windowSignals);
    const char* const focusSignals[] = {"Focus"};
    countAll("Focus", focusSignals);

    // The handler only sets the flag. The 50 ms timer then quits the event loop from the main
    // thread, which the handler itself may not do.
    std::signal(SIGTERM, [](int) { ended = 1; });
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &application, [&] {
        if (ended)
            application.quit();
    });
    watch.start(50);
    // This line is printed and flushed only after every registration has succeeded, so a driver
    // can wait for it before causing events.
    std::printf("listening\n");
    std::fflush(stdout);
    application.exec();
    // After the event loop ends, the total of received events is printed.
    std::printf("%lld\n", counter.count);
    return 0;
}

#include "ScreenReaderStandIn.moc"
