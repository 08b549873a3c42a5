/*
 * Connects and disconnects signals named by text through typed member-function links. A connect
 * call turns the text into a CommandSignal, runs the slot's link and stores that link in a
 * property of the sender; a slot that ends up unconnected is recorded as missing instead.
 * Disconnecting by name reads the link back from that property, so it needs a sender that was
 * connected to the slot here before.
 */
#include "CommandSlot.h"

#include <cstring>

#include <QAction>
#include <QByteArray>
#include <QVariant>
#include <QVariantMap>

#include "FormActionHelpers.h"

namespace Quilvane {

CommandSignal CommandSignalOf(const char* signal)
{
    struct Named {
        const char* text;
        CommandSignal signal;
    };
    static const Named kSignals[] = {
        {"triggered()", CommandSignal::Triggered},     {"triggered(bool)", CommandSignal::TriggeredChecked},
        {"toggled(bool)", CommandSignal::Toggled},     {"aboutToShow()", CommandSignal::AboutToShow},
        {"aboutToHide()", CommandSignal::AboutToHide}, {"triggered(QAction*)", CommandSignal::MenuTriggered},
        {"timeout()", CommandSignal::Timeout},         {"currentChanged(int)", CommandSignal::CurrentChanged},
    };
    if (signal == nullptr)
        return CommandSignal::Unknown;
    // Normalizing drops extra spaces, so "toggled( bool )" matches "toggled(bool)". The text must
    // come without the digit that Qt's SIGNAL macro puts in front, or it ends as Unknown.
    const QByteArray normalized = QMetaObject::normalizedSignature(signal);
    for (const Named& named : kSignals) {
        if (std::strcmp(named.text, normalized.constData()) == 0)
            return named.signal;
    }
    return CommandSignal::Unknown;
}

namespace {

const char* const kLinksProperty = "commandSlotLinks";

QMetaObject::Connection Link(QObject* sender, const char* signal, QObject* receiver, const CommandSlot& slot)
{
    QMetaObject::Connection made;
    if (slot.link == nullptr || !slot.link(sender, CommandSignalOf(signal), receiver, true, &made))
        return {};
    // The link under the slot's signature, for DisconnectCommandSlotNamed.
    QVariantMap links = sender->property(kLinksProperty).toMap();
    // The key leaves out the signal, so one entry serves every signal of this sender that runs the
    // slot.
    links.insert(QString::fromLatin1(QMetaObject::normalizedSignature(slot.signature)),
                 QVariant::fromValue(reinterpret_cast<quintptr>(slot.link)));
    sender->setProperty(kLinksProperty, links);
    return made;
}

} // namespace

QMetaObject::Connection ConnectCommandSlot(QAction* action, const char* signal, QObject* receiver,
                                           const CommandSlot& slot)
{
    if (action == nullptr || receiver == nullptr)
        return {};
    // A waiting slot yields an empty connection, which tests as false, and so shares the missing
    // branch with a real slot whose link refused.
    QMetaObject::Connection connection =
        slot.waiting ? QMetaObject::Connection() : Link(action, signal, receiver, slot);
    if (!connection)
        RecordMissingCommandSlot(action, slot.signature);
    NoteCommandConnected(action, static_cast<bool>(connection));
    return connection;
}

QMetaObject::Connection ConnectSignalSlot(QObject* sender, const char* signal, QObject* receiver,
                                          const CommandSlot& slot)
{
    if (sender == nullptr || receiver == nullptr)
        return {};
    QMetaObject::Connection connection =
        slot.waiting ? QMetaObject::Connection() : Link(sender, signal, receiver, slot);
    if (!connection)
        RecordMissingCommandSlot(sender, slot.signature);
    return connection;
}

bool DisconnectCommandSlot(QObject* sender, const char* signal, QObject* receiver, const CommandSlot& slot)
{
    if (sender == nullptr || receiver == nullptr || slot.waiting || slot.link == nullptr)
        return false;
    if (!slot.link(sender, CommandSignalOf(signal), receiver, false, nullptr))
        return false;
    NoteCommandDisconnected(sender);
    return true;
}

bool DisconnectCommandSlotNamed(QObject* sender, const char* signal, QObject* receiver, const char* signature)
{
    if (sender == nullptr || signature == nullptr)
        return false;
    const QVariant link = sender->property(kLinksProperty)
                              .toMap()
                              .value(QString::fromLatin1(QMetaObject::normalizedSignature(signature)));
    if (!link.isValid())
        return false;
    // Only the link was stored, so signal and receiver must be those of the original connection;
    // otherwise the link finds nothing to take apart and returns false. The entry stays in the
    // property afterwards.
    const auto recorded = reinterpret_cast<CommandSlotLink>(link.value<quintptr>());
    return recorded(sender, CommandSignalOf(signal), receiver, false, nullptr);
}

} // namespace Quilvane
