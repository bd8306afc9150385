// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/midi/fakesequencer.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include <unistd.h>

namespace klanglupe::midi::fake {

namespace {

// The layouts behind the library's opaque info types; the source only holds pointers to them.
struct ClientInfo {
    int client;
    // Room for 63 characters and the closing zero; copyName cuts longer names to that.
    char name[64];
};
struct PortInfo {
    int client;
    int port;
    unsigned capability;
    unsigned type;
    char name[64];
};

// The caller owns the storage. It must be at least as large as snd_seq_client_info_sizeof tells,
// or the cast reaches past its end.
ClientInfo* clientInfo(snd_seq_client_info_t* info) {
    return reinterpret_cast<ClientInfo*>(info);
}
const ClientInfo* clientInfo(const snd_seq_client_info_t* info) {
    return reinterpret_cast<const ClientInfo*>(info);
}
PortInfo* portInfo(snd_seq_port_info_t* info) {
    return reinterpret_cast<PortInfo*>(info);
}
const PortInfo* portInfo(const snd_seq_port_info_t* info) {
    return reinterpret_cast<const PortInfo*>(info);
}

// Taking the array by reference keeps its size, so sizeof gives 64 and not the size of a pointer.
// strncpy writes no closing zero when the name fills the 63 bytes it may use, hence the last byte
// is set by hand.
void copyName(char (&to)[64], const std::string& from) {
    std::strncpy(to, from.c_str(), sizeof to - 1);
    to[sizeof to - 1] = '\0';
}

// Overwrites every field, including the client and port that snd_seq_query_next_port reads as its
// starting point. That is what moves a listing on by one port.
void fill(PortInfo& info, const Port& port) {
    info.client = port.client;
    info.port = port.port;
    info.capability = port.capability;
    info.type = port.type;
    copyName(info.name, port.name);
}

// Only its address matters: it gives snd_seq_open a handle that is not null. The functions below
// ignore the handle and work on sequencer().
int handleStorage = 0;
// Holds the event that snd_seq_event_input points its caller to. The next event handed out
// overwrites it, so a caller that needs one for longer must copy it.
snd_seq_event_t handedOut{};
// Read end first, then write end; -1 means there is nothing to close.
int pipeEnds[2] = {-1, -1};

} // namespace

// Built on the first call and shared by the test and the C functions below, which have no other
// way to reach the test's settings.
Sequencer& sequencer() {
    static Sequencer instance;
    return instance;
}

// Call it before each test that opens the sequencer: it closes the pipe of the last open, which
// snd_seq_close leaves alone. References to the sequencer itself stay good, since it is assigned
// in place, but those to its clients, ports or events do not.
void reset() {
    for (int& end : pipeEnds) {
        if (end >= 0) {
            ::close(end);
            end = -1;
        }
    }
    sequencer() = Sequencer{};
    sequencer().clients = {{SND_SEQ_CLIENT_SYSTEM, "System"}};
    sequencer().ports = {
        {SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_TIMER, "Timer",
         SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ | SND_SEQ_PORT_CAP_WRITE, 0},
        {SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE, "Announce",
         SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ, SND_SEQ_PORT_TYPE_MIDI_GENERIC},
    };
}

// The library's note data starts with the channel, so the order differs from the parameters here.
// Off velocity and duration stay 0. Each number is cut to a byte, so -1 would arrive as 255.
snd_seq_event_t noteEvent(snd_seq_event_type_t type, int note, int velocity, int channel) {
    snd_seq_event_t event{};
    event.type = type;
    event.data.note = {static_cast<unsigned char>(channel), static_cast<unsigned char>(note),
                       static_cast<unsigned char>(velocity), 0, 0};
    return event;
}

snd_seq_event_t controlEvent(int channel, unsigned param, int value) {
    snd_seq_event_t event{};
    event.type = SND_SEQ_EVENT_CONTROLLER;
    event.data.control.channel = static_cast<unsigned char>(channel);
    event.data.control.param = param;
    event.data.control.value = value;
    return event;
}

// Builds an event whose data is an address, as the announce port sends when a client or port comes
// or goes. Both numbers must fit a byte; OwnClient, 128, does.
snd_seq_event_t portEvent(snd_seq_event_type_t type, int client, int port) {
    snd_seq_event_t event{};
    event.type = type;
    event.data.addr = {static_cast<unsigned char>(client), static_cast<unsigned char>(port)};
    return event;
}

} // namespace klanglupe::midi::fake

using namespace klanglupe::midi::fake;

extern "C" {

int snd_lib_error_set_handler(snd_lib_error_handler_t) {
    return 0;
}

int snd_seq_open(snd_seq_t** handle, const char* name, int streams, int mode) {
    auto& fake = sequencer();
    // The arguments are noted before the result is decided, so a test can check them for a failed
    // open too.
    fake.openedName = name;
    fake.openedStreams = streams;
    fake.openedMode = mode;
    // A negative result leaves the handle, the pipe and the list of clients as they were.
    if (fake.openResult < 0) {
        return fake.openResult;
    }
    // A real pipe gives the caller a descriptor that poll accepts. Nothing here writes to it, and
    // the write end stays open because closing it would make poll report a hang-up. One open per
    // reset: another would overwrite the ends that reset has to close.
    if (::pipe(pipeEnds) != 0) {
        return -errno;
    }
    fake.descriptor = pipeEnds[0];
    fake.open = true;
    // The source's own client appears in listings like any other, with an empty name until
    // snd_seq_set_client_name is called.
    fake.clients.push_back({OwnClient, ""});
    *handle = reinterpret_cast<snd_seq_t*>(&handleStorage);
    return 0;
}

// Only the flag changes. The pipe, the own client and its port stay until reset, so a test can
// still look at them.
int snd_seq_close(snd_seq_t*) {
    sequencer().open = false;
    return 0;
}

int snd_seq_client_id(snd_seq_t*) {
    return OwnClient;
}

// Before snd_seq_open there is no own client in the list, and only clientName changes.
int snd_seq_set_client_name(snd_seq_t*, const char* name) {
    auto& fake = sequencer();
    fake.clientName = name;
    for (auto& client : fake.clients) {
        if (client.id == OwnClient) {
            client.name = name;
        }
    }
    return 0;
}

// The result is the port's number, here 0, not a mere sign of success. Setting ownPort from -1 to
// 0 is what lets snd_seq_connect_from accept it afterwards.
int snd_seq_create_simple_port(snd_seq_t*, const char* name, unsigned int caps, unsigned int type) {
    auto& fake = sequencer();
    fake.ownPort = 0;
    fake.ownPortCapability = caps;
    fake.ports.push_back({OwnClient, 0, name, caps, type});
    return 0;
}

int snd_seq_poll_descriptors(snd_seq_t*, struct pollfd* pfds, unsigned int space, short events) {
    // Without room for an entry nothing is written or noted; otherwise the result is the number of
    // entries filled.
    if (space < 1) {
        return 0;
    }
    sequencer().polledEvents = events;
    pfds[0] = pollfd{sequencer().descriptor, events, 0};
    return 1;
}

int snd_seq_connect_from(snd_seq_t*, int myPort, int srcClient, int srcPort) {
    auto& fake = sequencer();
    const bool exists = std::any_of(fake.ports.begin(), fake.ports.end(), [&](const auto& p) {
        return p.client == srcClient && p.port == srcPort;
    });
    // Both ends must exist: the own port has been created and the source is in the list. Refused
    // attempts leave no trace in connectedFrom, while connecting the same source twice is recorded
    // twice.
    if (myPort != fake.ownPort || !exists) {
        return -EINVAL;
    }
    fake.connectedFrom.emplace_back(srcClient, srcPort);
    return 0;
}

size_t snd_seq_client_info_sizeof(void) {
    return sizeof(ClientInfo);
}
size_t snd_seq_port_info_sizeof(void) {
    return sizeof(PortInfo);
}

int snd_seq_client_info_get_client(const snd_seq_client_info_t* info) {
    return clientInfo(info)->client;
}
// Sets where snd_seq_query_next_client goes on from; -1 starts before client 0.
void snd_seq_client_info_set_client(snd_seq_client_info_t* info, int client) {
    clientInfo(info)->client = client;
}
// Points into the info itself, so the text changes when the info is filled again and ends with its
// storage.
const char* snd_seq_client_info_get_name(snd_seq_client_info_t* info) {
    return clientInfo(info)->name;
}

int snd_seq_get_any_client_info(snd_seq_t*, int client, snd_seq_client_info_t* info) {
    for (const auto& known : sequencer().clients) {
        if (known.id == client) {
            clientInfo(info)->client = client;
            copyName(clientInfo(info)->name, known.name);
            return 0;
        }
    }
    // An unknown client leaves the info untouched.
    return -ENOENT;
}

// Takes the first client in the list whose id is above the one in the info, so the list has to be
// in rising order of ids. With clients 0 and 128, starting at -1 gives 0, then 128, then -ENOENT.
int snd_seq_query_next_client(snd_seq_t*, snd_seq_client_info_t* info) {
    const int after = clientInfo(info)->client;
    const auto& clients = sequencer().clients;
    const auto next = std::find_if(clients.begin(), clients.end(),
                                   [&](const auto& client) { return client.id > after; });
    if (next == clients.end()) {
        return -ENOENT;
    }
    clientInfo(info)->client = next->id;
    copyName(clientInfo(info)->name, next->name);
    return 0;
}

int snd_seq_port_info_get_client(const snd_seq_port_info_t* info) {
    return portInfo(info)->client;
}
int snd_seq_port_info_get_port(const snd_seq_port_info_t* info) {
    return portInfo(info)->port;
}
unsigned int snd_seq_port_info_get_capability(const snd_seq_port_info_t* info) {
    return portInfo(info)->capability;
}
unsigned int snd_seq_port_info_get_type(const snd_seq_port_info_t* info) {
    return portInfo(info)->type;
}
const char* snd_seq_port_info_get_name(const snd_seq_port_info_t* info) {
    return portInfo(info)->name;
}
void snd_seq_port_info_set_client(snd_seq_port_info_t* info, int client) {
    portInfo(info)->client = client;
}
// Port numbers start at 0, so a listing of all ports of a client starts from -1.
void snd_seq_port_info_set_port(snd_seq_port_info_t* info, int port) {
    portInfo(info)->port = port;
}

int snd_seq_get_any_port_info(snd_seq_t*, int client, int port, snd_seq_port_info_t* info) {
    for (const auto& known : sequencer().ports) {
        if (known.client == client && known.port == port) {
            fill(*portInfo(info), known);
            return 0;
        }
    }
    return -ENOENT;
}

int snd_seq_query_next_port(snd_seq_t*, snd_seq_port_info_t* info) {
    auto* wanted = portInfo(info);
    // Ports in the order they were made; the fake keeps each client's ports in rising numbers.
    for (const auto& known : sequencer().ports) {
        // The client stays the same throughout: for the system client, -1 leads to the timer port
        // 0, then the announce port 1, then -ENOENT, even if other clients have ports.
        if (known.client == wanted->client && known.port > wanted->port) {
            fill(*wanted, known);
            return 0;
        }
    }
    return -ENOENT;
}

int snd_seq_event_input(snd_seq_t*, snd_seq_event_t** event) {
    auto& input = sequencer().input;
    // An empty queue answers like a non-blocking sequencer with nothing to read, instead of
    // waiting.
    if (input.empty()) {
        return -EAGAIN;
    }
    // A copy, because pop_front destroys the entry.
    const auto next = input.front();
    input.pop_front();
    // A queued error is used up like an event but leaves the caller's pointer alone; the next call
    // goes on with the entry after it.
    if (const int* error = std::get_if<int>(&next)) {
        return *error;
    }
    handedOut = std::get<snd_seq_event_t>(next);
    *event = &handedOut;
    // The number of entries still queued, so 0 comes with the last event and does not mean that
    // there was none. Two queued events give 1, then 0, then -EAGAIN.
    return static_cast<int>(input.size());
}

} // extern "C"
