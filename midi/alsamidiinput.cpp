// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/alsamidiinput.h"

#include "midi/alsalibrary.h"
#include "midi/controllerevent.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

namespace klanglupe::midi {

namespace {

// Opens a sequencer client with one input port, subscribes it to the keyboards it finds and turns
// their events into NoteEvents. The constructor either completes this setup or calls fail, which
// leaves no sequencer and a descriptor of -1. Afterwards the owner watches descriptor() and calls
// readAvailable, which hands the queued events one by one to take. Notes and the system's port
// announcements arrive in the same stream, so the list of connections changes while notes are
// being read.
constexpr const char* ClientName = "KLANGLUPE";
constexpr const char* PortName = "Eingang";
// Events taken per read: a sender flooding the port never holds up the event loop.
constexpr int SliceEvents = 256;

// A failed open is reported as the reason; the library's own printing of it to the terminal would
// only repeat it, at every start on a machine without a sequencer.
void quietErrors(const char*, int, const char*, int, const char*, ...) {}

// One of the library's opaque records (client or port information), as large as the library says,
// zeroed, and freed when it goes out of scope.
template <class Info> class InfoRecord {
public:
    // Rounds the byte count up to whole max_align_t units, so the storage is aligned for whatever
    // the record holds. With units of 16 bytes, a record of 20 gives (20 + 15) / 16 = 2 units, 32
    // bytes.
    explicit InfoRecord(std::size_t bytes)
        : storage_((bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t)) {}
    Info* get() { return reinterpret_cast<Info*>(storage_.data()); }

private:
    std::vector<std::max_align_t> storage_;
};

class AlsaMidiInput final : public MidiInput {
public:
    explicit AlsaMidiInput(const char* sequencerName);
    ~AlsaMidiInput() override;
    AlsaMidiInput(const AlsaMidiInput&) = delete;
    AlsaMidiInput& operator=(const AlsaMidiInput&) = delete;

    [[nodiscard]] int descriptor() const override { return descriptor_; }
    [[nodiscard]] ReadResult
    readAvailable(const std::function<void(const NoteEvent&)>& onNote) override;
    [[nodiscard]] std::vector<std::string> inputNames() const override;
    [[nodiscard]] std::string unavailableReason() const override { return reason_; }

private:
    // Client and port number together identify a source; the name is only for display.
    struct Connection {
        int client;
        int port;
        std::string name;
    };

    void fail(const std::string& reason);
    void connectExistingPorts();
    void connectIfKeyboard(const snd_seq_port_info_t* port);
    void forget(int client, int port); // port -1: every port of the client
    void take(const snd_seq_event_t& event, const std::function<void(const NoteEvent&)>& onNote);

    // Null when the library could not be loaded. The constructor then returns before opening
    // anything, so a sequencer_ that is not null implies that this pointer can be used.
    const AlsaLibrary* alsa_ = alsaLibrary();
    snd_seq_t* sequencer_ = nullptr;
    int ownClient_ = -1;
    int ownPort_ = -1;
    int descriptor_ = -1;
    // Set when reading fails on an open sequencer, as opposed to a failed opening, which leaves
    // sequencer_ null.
    bool broken_ = false;
    std::vector<Connection> connections_;
    std::string reason_;
};

AlsaMidiInput::AlsaMidiInput(const char* sequencerName) {
    if (alsa_ == nullptr) {
        fail("Kein MIDI: Die ALSA-Bibliothek lässt sich nicht laden.");
        return;
    }
    alsa_->snd_lib_error_set_handler(&quietErrors);
    const int opened =
        alsa_->snd_seq_open(&sequencer_, sequencerName, SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK);
    alsa_->snd_lib_error_set_handler(nullptr); // the library's own again, for other users of it
    if (opened < 0) {
        // Keeps fail from closing a handle that was never opened.
        sequencer_ = nullptr;
        // The library returns errors as negative errno values, so the sign is turned for the
        // message: -13 is shown as 13.
        fail(opened == -ENOENT
                 ? "Kein MIDI: Auf diesem Rechner gibt es keinen ALSA-Sequenzer."
                 : "Kein MIDI: Der ALSA-Sequenzer lässt sich nicht öffnen (Fehlernummer " +
                       std::to_string(-opened) + ").");
        return;
    }
    ownClient_ = alsa_->snd_seq_client_id(sequencer_);
    alsa_->snd_seq_set_client_name(sequencer_, ClientName);
    // The capabilities are seen from the other clients: they write to this port, and subscriptions
    // may deliver to it.
    ownPort_ = alsa_->snd_seq_create_simple_port(
        sequencer_, PortName, SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
        SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    pollfd watched{};
    // Exactly one descriptor is accepted, because descriptor() can give its owner only one to
    // watch.
    if (ownClient_ < 0 || ownPort_ < 0 ||
        alsa_->snd_seq_poll_descriptors(sequencer_, &watched, 1, POLLIN) != 1) {
        fail("Kein MIDI: Beim ALSA-Sequenzer lässt sich kein Eingang anlegen.");
        return;
    }
    descriptor_ = watched.fd;
    // Keyboards plugged in later are announced here as new ports.
    alsa_->snd_seq_connect_from(sequencer_, ownPort_, SND_SEQ_CLIENT_SYSTEM,
                                SND_SEQ_PORT_SYSTEM_ANNOUNCE);
    // Scanned only after subscribing to the announcements: a keyboard appearing between the two
    // steps would otherwise be missed. One that is both scanned and announced is connected once,
    // as connectIfKeyboard skips known ports.
    connectExistingPorts();
}

AlsaMidiInput::~AlsaMidiInput() {
    if (sequencer_ != nullptr) {
        alsa_->snd_seq_close(sequencer_);
    }
}

void AlsaMidiInput::fail(const std::string& reason) {
    reason_ = reason;
    if (sequencer_ != nullptr) {
        alsa_->snd_seq_close(sequencer_);
        sequencer_ = nullptr;
    }
    // Closing the sequencer ended the old descriptor, so its number must not be given out any
    // longer.
    descriptor_ = -1;
    connections_.clear();
}

void AlsaMidiInput::connectExistingPorts() {
    InfoRecord<snd_seq_client_info_t> clientRecord(alsa_->snd_seq_client_info_sizeof());
    InfoRecord<snd_seq_port_info_t> portRecord(alsa_->snd_seq_port_info_sizeof());
    snd_seq_client_info_t* client = clientRecord.get();
    snd_seq_port_info_t* port = portRecord.get();
    // The query moves on to the next higher number, so -1 makes it start with the first client.
    // The port number is set back to -1 for each client for the same reason.
    alsa_->snd_seq_client_info_set_client(client, -1);
    while (alsa_->snd_seq_query_next_client(sequencer_, client) >= 0) {
        alsa_->snd_seq_port_info_set_client(port, alsa_->snd_seq_client_info_get_client(client));
        alsa_->snd_seq_port_info_set_port(port, -1);
        while (alsa_->snd_seq_query_next_port(sequencer_, port) >= 0) {
            connectIfKeyboard(port);
        }
    }
}

void AlsaMidiInput::connectIfKeyboard(const snd_seq_port_info_t* port) {
    const int client = alsa_->snd_seq_port_info_get_client(port);
    const int number = alsa_->snd_seq_port_info_get_port(port);
    const unsigned readable = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
    // Both read capabilities are required: masking a port that has only one of them gives a value
    // other than readable, and it is passed over.
    const bool isKeyboard =
        (alsa_->snd_seq_port_info_get_capability(port) & readable) == readable &&
        (alsa_->snd_seq_port_info_get_capability(port) & SND_SEQ_PORT_CAP_NO_EXPORT) == 0 &&
        (alsa_->snd_seq_port_info_get_type(port) & SND_SEQ_PORT_TYPE_MIDI_GENERIC) != 0;
    const bool known =
        std::any_of(connections_.begin(), connections_.end(),
                    [&](const Connection& c) { return c.client == client && c.port == number; });
    // Leaving out the own client keeps the port from being subscribed to itself.
    if (!isKeyboard || known || client == SND_SEQ_CLIENT_SYSTEM || client == ownClient_) {
        return;
    }
    // A port that refuses the subscription gets no entry, so inputNames lists none that was never
    // connected.
    if (alsa_->snd_seq_connect_from(sequencer_, ownPort_, client, number) < 0) {
        return;
    }
    std::string name = alsa_->snd_seq_port_info_get_name(port);
    InfoRecord<snd_seq_client_info_t> record(alsa_->snd_seq_client_info_sizeof());
    snd_seq_client_info_t* info = record.get();
    if (alsa_->snd_seq_get_any_client_info(sequencer_, client, info) >= 0) {
        // Most ports repeat their client's name ("Piano" / "Piano MIDI 1"); others get it put
        // first.
        const std::string clientName = alsa_->snd_seq_client_info_get_name(info);
        // Tests whether the port's name begins with the client's. Client "Piano" with port "MIDI
        // 1" becomes "Piano: MIDI 1", while "Piano MIDI 1" stays as it is. If the client cannot be
        // queried, the port's name stands alone.
        if (name.rfind(clientName, 0) != 0) {
            name = clientName + ": " + name;
        }
    }
    connections_.push_back({client, number, name});
}

void AlsaMidiInput::forget(int client, int port) {
    // Only the list is changed, since the subscription ends with the port itself. An address not
    // in the list removes nothing.
    std::erase_if(connections_, [&](const Connection& c) {
        return c.client == client && (port < 0 || c.port == port);
    });
}

void AlsaMidiInput::take(const snd_seq_event_t& event,
                         const std::function<void(const NoteEvent&)>& onNote) {
    switch (event.type) {
    case SND_SEQ_EVENT_NOTEON:
    case SND_SEQ_EVENT_NOTEOFF: {
        const int velocity = event.data.note.velocity;
        // A note-on with velocity 0 is MIDI's other way of releasing a key, so it is passed on as
        // a note-off.
        onNote(NoteEvent{event.type == SND_SEQ_EVENT_NOTEON && velocity > 0, event.data.note.note,
                         velocity, event.data.note.channel});
        break;
    }
    case SND_SEQ_EVENT_CONTROLLER: {
        const snd_seq_ev_ctrl_t& control = event.data.control;
        if (const auto taken =
                controllerEvent(control.channel, static_cast<int>(control.param), control.value)) {
            onNote(*taken);
        }
        break;
    }
    case SND_SEQ_EVENT_RESET:
        onNote(NoteEvent{.kind = NoteEvent::Kind::Reset});
        break;
    case SND_SEQ_EVENT_SENSING:
        onNote(NoteEvent{.kind = NoteEvent::Kind::Sensing});
        break;
    case SND_SEQ_EVENT_PORT_START: {
        InfoRecord<snd_seq_port_info_t> record(alsa_->snd_seq_port_info_sizeof());
        snd_seq_port_info_t* port = record.get();
        // The announcement carries only the address, so the port's capabilities and type are
        // fetched here. The query fails if the port has already gone, and nothing is connected.
        if (alsa_->snd_seq_get_any_port_info(sequencer_, event.data.addr.client,
                                             event.data.addr.port, port) >= 0) {
            connectIfKeyboard(port);
        }
        break;
    }
    case SND_SEQ_EVENT_PORT_EXIT:
        forget(event.data.addr.client, event.data.addr.port);
        break;
    case SND_SEQ_EVENT_CLIENT_EXIT:
        forget(event.data.addr.client, -1);
        break;
    default:
        break;
    }
}

ReadResult AlsaMidiInput::readAvailable(const std::function<void(const NoteEvent&)>& onNote) {
    // Once ended, the source stays ended: nothing here sets broken_ back or reopens the sequencer.
    if (sequencer_ == nullptr || broken_) {
        return ReadResult::Ended;
    }
    // Counts attempts rather than notes: announcements and reads repeated after lost events use up
    // the slice too, which bounds the loop at 256 turns.
    for (int taken = 0; taken < SliceEvents; ++taken) {
        snd_seq_event_t* event = nullptr;
        const int result = alsa_->snd_seq_event_input(sequencer_, &event);
        // The sequencer was opened non-blocking, so an empty queue is reported this way instead of
        // making the call wait.
        if (result == -EAGAIN) {
            return ReadResult::Drained;
        }
        if (result == -ENOSPC || result == -EINTR) {
            continue; // events were lost to a full buffer, or a signal came: read on
        }
        if (result < 0 || event == nullptr) {
            // Kept open until the end, so the watcher can still be taken off its descriptor.
            broken_ = true;
            reason_ = "Kein MIDI: Die Verbindung zum ALSA-Sequenzer ist abgebrochen.";
            return ReadResult::Ended;
        }
        // The event lies in the library's own buffer and is valid only until the next read, so it
        // is dealt with before the loop goes on.
        take(*event, onNote);
    }
    // Events may wait in the library's buffer, where the descriptor does not show them.
    return ReadResult::SliceFull;
}

std::vector<std::string> AlsaMidiInput::inputNames() const {
    std::vector<std::string> names;
    for (const Connection& connection : connections_) {
        names.push_back(connection.name);
    }
    return names;
}

} // namespace

std::unique_ptr<MidiInput> openAlsaMidiInput(const char* sequencerName) {
    // A source is returned even when opening failed; the caller learns of it from
    // unavailableReason and the descriptor of -1.
    return std::make_unique<AlsaMidiInput>(sequencerName);
}

} // namespace klanglupe::midi
