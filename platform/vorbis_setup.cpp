// The setup header is read as libvorbis unpacks it, bit for bit, up to its
// residues: the codebooks size libvorbis's tables, and each residue builds
// a decoding map of its classbook's size. What follows the residues
// (mappings and modes) is sized by the format's own small fields.
#include "platform/vorbis_setup.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <ogg/ogg.h>

namespace {

constexpr unsigned char IDENTIFICATION_PACKET = 1;
constexpr unsigned char SETUP_PACKET = 5;
constexpr size_t PACKET_NAME_BYTES = 7;   // the type byte and "vorbis"
constexpr uint32_t CODEBOOK_SYNC = 0x564342;
constexpr int MAX_CODEBOOKS = 256;
// libvorbis refuses a codebook whose entries and dimensions together need
// more bits than this.
constexpr int CODEBOOK_SIZE_BITS = 24;
constexpr uint32_t MAX_CODE_LENGTH = 32;
constexpr uint32_t LOOKUP_IMPLICIT = 1;
constexpr uint32_t LOOKUP_LISTED = 2;
constexpr uint32_t MAX_RESIDUE_TYPE = 2;

// The packet's bits, least significant first within each byte.
class BitReader {
public:
    BitReader(const unsigned char* data, size_t bytes, size_t fromByte)
        : data_(data), end_(bytes * 8), at_(std::min(fromByte, bytes) * 8) {}

    // False once the packet has run out.
    bool Read(int count, uint32_t& value) {
        const size_t from = at_;
        if (!Skip(static_cast<size_t>(count))) return false;
        value = 0;
        for (int i = 0; i < count; ++i) {
            const size_t bit = from + static_cast<size_t>(i);
            value |= static_cast<uint32_t>((data_[bit >> 3] >> (bit & 7)) & 1u) << i;
        }
        return true;
    }

    bool Skip(size_t count) {
        if (count > end_ - at_) return false;
        at_ += count;
        return true;
    }

    size_t Left() const { return end_ - at_; }

private:
    const unsigned char* data_;
    size_t end_;
    size_t at_;
};

struct Codebook {
    uint32_t dims;
    uint32_t entries;
};

struct Setup {
    BitReader bits;
    long long limit;
    long long cost = 0;
    uint32_t bookCount = 0;
    Codebook books[MAX_CODEBOOKS] = {};
};

int BitsOf(uint32_t value) {
    return static_cast<int>(std::bit_width(value));
}

// Whether r to the power dims is at most entries.
bool PowerWithin(long long r, uint32_t dims, long long entries) {
    long long power = 1;
    for (uint32_t i = 0; i < dims; ++i) {
        power *= r;
        if (power > entries) return false;
    }
    return true;
}

// An implicit lookup table holds the greatest r whose dims-th power is at
// most the entries.
long long ImplicitValues(long long entries, uint32_t dims) {
    if (dims == 0 || entries < 1) return 0;
    long long r = std::max(1LL, std::llround(std::pow(static_cast<double>(entries), 1.0 / dims)));
    while (r > 1 && !PowerWithin(r, dims, entries)) --r;
    while (PowerWithin(r + 1, dims, entries)) ++r;
    return r;
}

bool Charge(Setup& setup, long long cost) {
    setup.cost += cost;
    return setup.cost <= setup.limit;
}

// Lengths given as runs of entries of one length each, the length rising
// by one from run to run.
bool SkipOrderedLengths(BitReader& bits, uint32_t entries) {
    uint32_t length = 0;
    if (!bits.Read(5, length)) return false;
    for (uint32_t done = 0, run = 0; done < entries; done += run, ++length) {
        if (length + 1 > MAX_CODE_LENGTH || !bits.Read(BitsOf(entries - done), run) ||
            run > entries - done) {
            return false;
        }
    }
    return true;
}

// A length for every entry, or in a sparse book a flag and, where it is
// set, a length.
bool SkipListedLengths(BitReader& bits, uint32_t entries) {
    uint32_t sparse = 0;
    if (!bits.Read(1, sparse) || bits.Left() < size_t{entries} * (sparse ? 1 : 5)) return false;
    if (!sparse) return bits.Skip(size_t{entries} * 5);
    for (uint32_t i = 0; i < entries; ++i) {
        uint32_t used = 0;
        if (!bits.Read(1, used) || (used && !bits.Skip(5))) return false;
    }
    return true;
}

bool SkipLookup(BitReader& bits, uint32_t type, const Codebook& book) {
    uint32_t valueBits = 0;
    if (!bits.Skip(32 + 32) || !bits.Read(4, valueBits) || !bits.Skip(1)) return false;
    const long long values = type == LOOKUP_IMPLICIT
                                 ? ImplicitValues(book.entries, book.dims)
                                 : static_cast<long long>(book.entries) * book.dims;
    return bits.Skip(static_cast<size_t>(values) * (valueBits + 1));
}

// A codebook costs its entries, and with a lookup table a value for each of
// its dimensions in every entry, charged as soon as they are declared.
bool CountCodebook(Setup& setup) {
    BitReader& bits = setup.bits;
    Codebook& book = setup.books[setup.bookCount++];
    uint32_t sync = 0, ordered = 0, lookup = 0;
    if (!bits.Read(24, sync) || sync != CODEBOOK_SYNC || !bits.Read(16, book.dims) ||
        !bits.Read(24, book.entries) ||
        BitsOf(book.dims) + BitsOf(book.entries) > CODEBOOK_SIZE_BITS ||
        !Charge(setup, book.entries) || !bits.Read(1, ordered)) {
        return false;
    }
    if (!(ordered ? SkipOrderedLengths(bits, book.entries)
                  : SkipListedLengths(bits, book.entries)) ||
        !bits.Read(4, lookup)) {
        return false;
    }
    if (lookup == 0) return true;
    return (lookup == LOOKUP_IMPLICIT || lookup == LOOKUP_LISTED) &&
           Charge(setup, static_cast<long long>(book.entries) * book.dims) &&
           SkipLookup(bits, lookup, book);
}

bool CountCodebooks(Setup& setup) {
    uint32_t count = 0;
    if (!setup.bits.Read(8, count)) return false;
    for (uint32_t i = 0; i <= count; ++i) {
        if (!CountCodebook(setup)) return false;
    }
    return true;
}

// A count of six bits, stored one less.
bool ReadCount(BitReader& bits, uint32_t& count) {
    if (!bits.Read(6, count)) return false;
    ++count;
    return true;
}

bool SkipTimeDomains(Setup& setup) {
    uint32_t count = 0;
    return ReadCount(setup.bits, count) && setup.bits.Skip(size_t{count} * 16);
}

bool SkipFloorZero(BitReader& bits) {
    uint32_t books = 0;
    return bits.Skip(8 + 16 + 16 + 6 + 8) && bits.Read(4, books) &&
           bits.Skip((size_t{books} + 1) * 8);
}

// Partitions of classes; each class has a dimension and books of its own,
// and the partitions' points follow.
bool SkipFloorOne(BitReader& bits) {
    uint32_t partitions = 0, rangeBits = 0;
    uint32_t classOf[31] = {};
    uint32_t classDims[16] = {};
    int classes = 0;
    if (!bits.Read(5, partitions)) return false;
    for (uint32_t i = 0; i < partitions; ++i) {
        if (!bits.Read(4, classOf[i])) return false;
        classes = std::max(classes, static_cast<int>(classOf[i]) + 1);
    }
    for (int c = 0; c < classes; ++c) {
        uint32_t subclasses = 0;
        if (!bits.Read(3, classDims[c]) || !bits.Read(2, subclasses) ||
            !bits.Skip((subclasses ? 8 : 0) + (size_t{1} << subclasses) * 8)) {
            return false;
        }
        ++classDims[c];
    }
    if (!bits.Skip(2) || !bits.Read(4, rangeBits)) return false;
    for (uint32_t i = 0; i < partitions; ++i) {
        if (!bits.Skip(size_t{classDims[classOf[i]]} * rangeBits)) return false;
    }
    return true;
}

bool SkipFloors(Setup& setup) {
    uint32_t count = 0;
    if (!ReadCount(setup.bits, count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t type = 0;
        if (!setup.bits.Read(16, type)) return false;
        if (!(type == 0 ? SkipFloorZero(setup.bits) : type == 1 && SkipFloorOne(setup.bits))) {
            return false;
        }
    }
    return true;
}

// A residue decodes its partitions through a map with a row for every value
// of its classbook: the classifications to the power of the book's
// dimensions, each row of those dimensions. libvorbis refuses a map with
// more rows than the book has entries, but every residue builds its own,
// so residues sharing one large book cost it many times over.
bool CountResidue(Setup& setup) {
    BitReader& bits = setup.bits;
    uint32_t type = 0, classifications = 0, classbook = 0;
    if (!bits.Read(16, type) || type > MAX_RESIDUE_TYPE || !bits.Skip(24 + 24 + 24) ||
        !ReadCount(bits, classifications) || !bits.Read(8, classbook)) {
        return false;
    }
    int stages = 0;
    for (uint32_t i = 0; i < classifications; ++i) {
        uint32_t low = 0, more = 0, high = 0;
        if (!bits.Read(3, low) || !bits.Read(1, more) || (more && !bits.Read(5, high))) {
            return false;
        }
        stages += std::popcount(low | (high << 3));
    }
    if (!bits.Skip(static_cast<size_t>(stages) * 8) || classbook >= setup.bookCount) return false;
    const Codebook& book = setup.books[classbook];
    long long rows = 1;
    for (uint32_t d = 0; d < book.dims; ++d) {
        rows *= classifications;
        if (rows > book.entries) return false;
    }
    return book.dims > 0 && Charge(setup, rows * book.dims);
}

bool CountResidues(Setup& setup) {
    uint32_t count = 0;
    if (!ReadCount(setup.bits, count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        if (!CountResidue(setup)) return false;
    }
    return true;
}

// The setup header's parts in their order, each false where counting stops.
constexpr bool (*SETUP_PARTS[])(Setup&) = {CountCodebooks, SkipTimeDomains, SkipFloors,
                                           CountResidues};

bool IsPacket(const unsigned char* packet, size_t bytes, unsigned char type) {
    return bytes >= PACKET_NAME_BYTES && packet[0] == type &&
           std::memcmp(packet + 1, "vorbis", PACKET_NAME_BYTES - 1) == 0;
}

// A logical stream while its first three packets are read: the
// identification header, the comments, the setup header.
struct HeaderStream {
    ogg_stream_state state;
    int packets;
};

constexpr int SETUP_PACKET_INDEX = 2;

// Takes the stream's packets so far; false once its setup header is
// counted, or it is no Vorbis stream: it needs no more pages.
bool TakePackets(HeaderStream& stream, long long& cost, long long limit) {
    ogg_packet packet;
    for (int got = ogg_stream_packetout(&stream.state, &packet); got != 0;
         got = ogg_stream_packetout(&stream.state, &packet)) {
        if (got < 0) return false;
        const unsigned char* data = packet.packet;
        const size_t bytes = static_cast<size_t>(packet.bytes);
        const int index = stream.packets++;
        if (index == 0 && !IsPacket(data, bytes, IDENTIFICATION_PACKET)) return false;
        if (index == SETUP_PACKET_INDEX) {
            cost += SetupHeaderCost(data, bytes, limit - cost);
            return false;
        }
    }
    return true;
}

// Every stream begins with a page flagged as its first; a serial number met
// again there begins a new link.
HeaderStream* StreamOf(std::vector<HeaderStream>& streams, ogg_page& page) {
    const int serial = ogg_page_serialno(&page);
    auto found = std::find_if(streams.begin(), streams.end(), [serial](const HeaderStream& s) {
        return s.state.serialno == serial;
    });
    if (!ogg_page_bos(&page)) return found == streams.end() ? nullptr : &*found;
    if (found != streams.end()) {
        ogg_stream_clear(&found->state);
        streams.erase(found);
    }
    streams.push_back(HeaderStream{});
    ogg_stream_init(&streams.back().state, serial);
    return &streams.back();
}

void TakePage(std::vector<HeaderStream>& streams, ogg_page& page, long long& cost,
              long long limit) {
    HeaderStream* stream = StreamOf(streams, page);
    if (stream == nullptr) return;
    if (ogg_stream_pagein(&stream->state, &page) != 0 || !TakePackets(*stream, cost, limit)) {
        ogg_stream_clear(&stream->state);
        streams.erase(streams.begin() + (stream - streams.data()));
    }
}

constexpr size_t SYNC_PIECE = 64 * 1024;

}  // namespace

long long SetupHeaderCost(const unsigned char* packet, size_t bytes, long long limit) {
    if (!IsPacket(packet, bytes, SETUP_PACKET)) return 0;
    Setup setup{BitReader(packet, bytes, PACKET_NAME_BYTES), limit};
    for (bool (*part)(Setup&) : SETUP_PARTS) {
        if (!part(setup)) break;
    }
    return setup.cost;
}

long long OggCodebookCost(const std::vector<unsigned char>& file, long long limit) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    std::vector<HeaderStream> streams;
    long long cost = 0;
    for (size_t at = 0; at < file.size() && cost <= limit;) {
        const size_t piece = std::min(SYNC_PIECE, file.size() - at);
        char* buffer = ogg_sync_buffer(&sync, static_cast<long>(piece));
        if (buffer == nullptr) break;
        std::memcpy(buffer, file.data() + at, piece);
        ogg_sync_wrote(&sync, static_cast<long>(piece));
        at += piece;
        ogg_page page;
        for (int got = ogg_sync_pageout(&sync, &page); got != 0 && cost <= limit;
             got = ogg_sync_pageout(&sync, &page)) {
            if (got > 0) TakePage(streams, page, cost, limit);
        }
    }
    for (HeaderStream& stream : streams) ogg_stream_clear(&stream.state);
    ogg_sync_clear(&sync);
    return cost;
}
