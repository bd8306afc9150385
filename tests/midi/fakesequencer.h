// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <alsa/asoundlib.h>

#include <deque>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// A sequencer in the test's own process, standing in for the ALSA library's sequencer functions
// that the ALSA source calls (the test links it instead of the library). The test sets up its
// clients and ports and queues the events, then checks whom the source connected.
namespace klanglupe::midi::fake {

struct Port {
    int client;
    int port;
    std::string name;
    unsigned capability;
    unsigned type;
};

struct Client {
    int id;
    std::string name;
};

using Address = std::pair<int, int>; // client, port

struct Sequencer {
    int openResult = 0; // what snd_seq_open returns
    std::vector<Client> clients;
    std::vector<Port> ports;
    // What snd_seq_event_input hands out in turn: an event, or an error it returns.
    std::deque<std::variant<snd_seq_event_t, int>> input;

    // Seen by the test.
    bool open = false;
    std::string openedName;
    int openedStreams = 0;
    int openedMode = 0;
    short polledEvents = 0;
    std::string clientName;
    int ownPort = -1;
    unsigned ownPortCapability = 0;
    std::vector<Address> connectedFrom; // sources connected to the own port, in order
    int descriptor = -1;
};

// The one sequencer; reset gives a fresh one with the system client (0) and its announce port.
Sequencer& sequencer();
void reset();

inline constexpr int OwnClient = 128;

snd_seq_event_t noteEvent(snd_seq_event_type_t type, int note, int velocity, int channel = 0);
snd_seq_event_t controlEvent(int channel, unsigned param, int value);
snd_seq_event_t portEvent(snd_seq_event_type_t type, int client, int port);

} // namespace klanglupe::midi::fake
