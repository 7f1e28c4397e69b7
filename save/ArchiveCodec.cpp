/*
 * Converts an Archive to the bytes of a .NET binary formatter stream and back. Writing goes
 * through Writer, which emits the root record first and then the objects it refers to, handing out
 * ids as it meets them. Reading lets NrbfReader build an object graph, which Mapper copies into
 * records by member name. Both directions walk the records' field tables, so a field of a
 * supported type needs no code here. Root members without a field travel in
 * Archive::unknownMembers and are written back at their old places.
 */
#include "save/ArchiveCodec.h"

#include <cstring>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "save/NrbfReader.h"

namespace {

// ---------------------------------------------------------------- names

#define BELT_LIBRARY "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"
// The type names are macros so that adjacent literals join at compile time. They go into the
// stream character for character, so even a changed space alters the bytes.
#define BELT_MSCORLIB "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"
#define BELT_INT32 "[System.Int32, " BELT_MSCORLIB "]"
#define BELT_ENGINE_INFO "[EngineInfo, " BELT_LIBRARY "]"

// The assembly that owns the game's own classes. It is written once as a library record, and
// classes refer to it by kLibraryId.
constexpr std::string_view kLibrary = BELT_LIBRARY;
constexpr std::string_view kDictionary = "System.Collections.Generic.Dictionary`2[" BELT_INT32 "," BELT_ENGINE_INFO "]";
constexpr std::string_view kComparer = "System.Collections.Generic.GenericEqualityComparer`1[" BELT_INT32 "]";
constexpr std::string_view kPair = "System.Collections.Generic.KeyValuePair`2[" BELT_INT32 "," BELT_ENGINE_INFO "]";
constexpr std::string_view kPairArray =
    "System.Collections.Generic.KeyValuePair`2[" BELT_INT32 "," BELT_ENGINE_INFO "][]";
constexpr std::string_view kList = "System.Collections.Generic.List`1[[EventBuffInfo, " BELT_LIBRARY "]]";
constexpr std::int32_t kLibraryId = 2; // the root takes id 1, its library the next

// Record and type tags used by the writer.
enum : std::uint8_t {
    // These values are the record tags of the stream format, so they must not be renumbered.
    ClassWithId = 1, SystemClassWithMembersAndTypes = 4, ClassWithMembersAndTypes = 5, ObjectString = 6,
    ArrayRecord = 7, Reference = 9, Null = 10, End = 11, Library = 12, Nulls256 = 13, Nulls = 14,
};
// What follows a member's type depends on this tag: a primitive code for TPrimitive, a class name
// for TSystemClass, a class name and a library id for TClass, nothing for TString.
enum : std::uint8_t { TPrimitive = 0, TString = 1, TSystemClass = 3, TClass = 4 };
enum : std::uint8_t {
    PBool = 1, PByte = 2, PChar = 3, PDouble = 6, PInt16 = 7, PInt32 = 8, PInt64 = 9, PSByte = 10, PSingle = 11,
    PUInt16 = 14, PUInt32 = 15,
};

// ---------------------------------------------------------------- writing

struct Member {
    std::string_view name;
    std::uint8_t type;
    std::uint8_t primitive = 0;   // TPrimitive
    std::string_view className{}; // TSystemClass, TClass
};

// Appends to a string owned by the caller, which must outlive this object.
class Bytes {
public:
    explicit Bytes(std::string& out) : out_(out) {}
    void u8(std::uint8_t v) { out_.push_back(char(v)); }
    void i32(std::int32_t v) { append(v); }
    void i64(std::int64_t v) { append(v); }
    void text(std::string_view s) {
        // The length in bytes goes first, seven bits at a time with the low bits leading; a set
        // top bit says another byte follows. A length of 300 becomes AC 02, and an empty text is a
        // single zero byte.
        for (auto n = std::uint32_t(s.size()); ; n >>= 7) {
            if (n < 0x80) {
                u8(std::uint8_t(n));
                break;
            }
            u8(std::uint8_t(n | 0x80));
        }
        out_.append(s);
    }
    void raw(std::string_view s) { out_.append(s); }

private:
    template <class T>
    void append(T v) {
        char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T)); // little-endian, like the format
        out_.append(b, sizeof(T));
    }
    std::string& out_;
};

// A class's name, member names and types, as the first object of the class
// carries them after its id. Built once per class.
std::string metadata(std::string_view name, const std::vector<Member>& members, bool withLibrary) {
    // The format wants columns: every name, then every type tag, then the extra type details.
    // Merging the loops would interleave them and make the stream unreadable.
    std::string blob;
    Bytes b(blob);
    b.text(name);
    b.i32(std::int32_t(members.size()));
    for (const auto& m : members) b.text(m.name);
    for (const auto& m : members) b.u8(m.type);
    for (const auto& m : members) {
        if (m.type == TPrimitive) b.u8(m.primitive);
        if (m.type == TSystemClass || m.type == TClass) b.text(m.className);
        if (m.type == TClass) b.i32(kLibraryId);
    }
    // Must agree with the record tag used later: ClassWithMembersAndTypes ends with a library id,
    // SystemClassWithMembersAndTypes has none.
    if (withLibrary) b.i32(kLibraryId);
    return blob;
}

Member integer(std::string_view name) { return {name, TPrimitive, PInt32}; }

// How a record field of C++ type T is declared in the file.
template <class T>
Member describe(std::string_view name) {
    // A plain and an optional string are declared alike, because a string in the file can be null
    // anyway. An unsupported field type stops the build instead of writing a wrong layout.
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, gameEventType>) return integer(name);
    else if constexpr (std::is_same_v<T, std::int64_t>) return {name, TPrimitive, PInt64};
    else if constexpr (std::is_same_v<T, bool>) return {name, TPrimitive, PBool};
    else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>)
        return {name, TString};
    else if constexpr (std::is_same_v<T, std::shared_ptr<EngineDic>>) return {name, TSystemClass, 0, kDictionary};
    else if constexpr (std::is_same_v<T, std::shared_ptr<BuffList>>) return {name, TSystemClass, 0, kList};
    else static_assert(sizeof(T) == 0, "the save format has no member type for this field");
}

// One of our records' classes, from its field table.
template <class R>
std::string recordMetadata(std::string_view name) {
    std::vector<Member> members;
    // A default record is walked only for the names and types of its fields; its values are not
    // used.
    const R types{};
    R::forEachField(types, [&](std::string_view field, const auto& m) {
        members.push_back(describe<std::remove_cvref_t<decltype(m)>>(field));
    });
    return metadata(name, members, true);
}

// The unknown members that follow `field` (empty: those before the first field).
template <class F>
void eachUnknownAfter(const Archive& a, std::string_view field, F&& f) {
    // Metadata and values both pick unknown members through this filter, so a member that cannot
    // be kept is left out of both and the declared members still match the values that follow.
    for (const UnknownMember& u : a.unknownMembers)
        if (u.after == field && u.keepable()) f(u);
}

// The Archive class with the unknown members it carries back in their places.
std::string archiveMetadata(const Archive& a) {
    // Built for each such archive and not cached, since the unknown members vary by file. The
    // order here must be the order in which Writer::write puts the values.
    std::vector<Member> members;
    const auto unknown = [&](const UnknownMember& u) {
        members.push_back(u.type.binaryType == UnknownMember::kString ? Member{u.name, TString}
                                                                      : Member{u.name, TPrimitive, u.type.primitive});
    };
    eachUnknownAfter(a, "", unknown);
    const Archive types{};
    Archive::forEachField(types, [&](std::string_view field, const auto& m) {
        members.push_back(describe<std::remove_cvref_t<decltype(m)>>(field));
        eachUnknownAfter(a, field, unknown);
    });
    return metadata("Archive", members, true);
}

// The class descriptions that do not depend on the archive's content, ready to be copied into the
// stream.
struct Metadata {
    std::string archive = recordMetadata<Archive>("Archive");
    // An empty dictionary has no buckets and leaves its pairs out.
    std::string dictionary = metadata(kDictionary,
        {integer("Version"), {"Comparer", TSystemClass, 0, kComparer}, integer("HashSize"),
         {"KeyValuePairs", TSystemClass, 0, kPairArray}},
        false);
    std::string emptyDictionary = metadata(kDictionary,
        {integer("Version"), {"Comparer", TSystemClass, 0, kComparer}, integer("HashSize")}, false);
    std::string comparer = metadata(kComparer, {}, false);
    std::string pair = metadata(kPair, {integer("key"), {"value", TClass, 0, "EngineInfo"}}, false);
    std::string list = metadata(kList,
        {{"_items", TClass, 0, "EventBuffInfo[]"}, integer("_size"), integer("_version")}, false);
    std::string engineInfo = recordMetadata<EngineInfo>("EngineInfo");
    std::string buffInfo = recordMetadata<EventBuffInfo>("EventBuffInfo");
};

const Metadata& meta() {
    // Built on first use and only read afterwards; C++ makes the initialisation of a local static
    // thread-safe.
    static const Metadata m;
    return m;
}

// Bucket counts a dictionary passes through as entries are added one by one.
std::int32_t hashSize(std::size_t count) {
    static constexpr std::int32_t kSizes[] = {3, 7, 17, 37, 89, 197, 431, 919, 1931, 4049, 8419, 17519, 36353,
        75431, 156437, 324449, 672827, 1395263, 2893249, 5999471};
    // Takes the first size that holds all entries: 3 entries give 3, 4 give 7, 8 give 17.
    if (count == 0) return 0;
    for (std::int32_t s : kSizes)
        if (std::size_t(s) >= count) return s;
    return std::numeric_limits<std::int32_t>::max(); // no archive holds millions of lines
}

// List capacity after `count` additions: 4, then doubling.
std::int32_t capacity(std::size_t count) {
    // An empty list has no storage. Five entries give 8, nine give 16.
    if (count == 0) return 0;
    std::size_t c = 4;
    while (c < count) c *= 2;
    return std::int32_t(c);
}

// Objects met while writing, with their ids, written once their turn comes.
template <class T>
using Pending = std::vector<std::pair<const T*, std::int32_t>>;

// Writes objects in the order, and with the ids, that the reference
// formatter gives them: a breadth-first walk where every lookup of a
// reference object uses up an id (except a repeat of the previous lookup),
// and inline structs take the negative of the id they use up.
class Writer {
public:
    explicit Writer(std::string& out) : b_(out) {}

    void write(const Archive& a) {
        // The stream header: record tag 0, root id 1, header id -1, then format version 1.0. The
        // library record must come next, because the root's metadata already refers to its id.
        b_.u8(0);
        b_.i32(1);
        b_.i32(-1);
        b_.i32(1);
        b_.i32(0);
        b_.u8(Library);
        b_.i32(kLibraryId);
        b_.text(kLibrary);
        // An archive without unknown members can use the cached metadata. The other branch repeats
        // the walk of archiveMetadata, with each value at the position where its member was
        // declared.
        if (a.unknownMembers.empty()) {
            classStart(ClassWithMembersAndTypes, 1, meta().archive);
            fields(a);
        } else {
            classStart(ClassWithMembersAndTypes, 1, archiveMetadata(a));
            eachUnknownAfter(a, "", [this](const UnknownMember& u) { putUnknown(u); });
            Archive::forEachField(a, [&](std::string_view field, const auto& m) {
                put(m);
                eachUnknownAfter(a, field, [this](const UnknownMember& u) { putUnknown(u); });
            });
        }

        // The queue of referenced objects, in the order they were met (the
        // map comes before the list in the record).
        std::int32_t comparerId = 0, pairsId = 0, itemsId = 0;
        // dicId_ and lstId_ were set while the root's fields were written, and stay 0 for a null
        // member, which then has no object to write.
        if (dicId_) {
            const auto n = a.engineDic->size();
            classStart(SystemClassWithMembersAndTypes, dicId_, n ? meta().dictionary : meta().emptyDictionary);
            // The values follow the declared members: Version, Comparer, HashSize and, if there
            // are entries, KeyValuePairs. Version is the entry count, as after adding them one by
            // one, so four entries give Version 4 and HashSize 7.
            b_.i32(std::int32_t(n));
            comparerId = ref();
            b_.i32(hashSize(n));
            if (n) pairsId = ref();
        }
        if (lstId_) {
            classStart(SystemClassWithMembersAndTypes, lstId_, meta().list);
            // The id is taken even for an empty list, whose storage is then an array of length 0.
            itemsId = ref();
            // The size is written twice, first as _size and then as _version, again as if each
            // entry had been added once.
            b_.i32(std::int32_t(a.buffLst->size()));
            b_.i32(std::int32_t(a.buffLst->size()));
        }
        // The second layer of the walk: comparer, pairs, then the list's storage, in the order
        // their ids were handed out above. The comparer has no members, so its metadata is its
        // whole content.
        if (comparerId) classStart(SystemClassWithMembersAndTypes, comparerId, meta().comparer);
        // Holds bare pointers into the archive, which must stay unchanged until write returns.
        Pending<EngineInfo> engines;
        if (pairsId) pairs(*a.engineDic, pairsId, engines);
        Pending<EventBuffInfo> buffs;
        if (lstId_) items(*a.buffLst, itemsId, buffs);
        // The third layer. These objects come after both arrays, because the arrays only refer to
        // them.
        writeEach(engines, meta().engineInfo);
        writeEach(buffs, meta().buffInfo);
        b_.u8(End);
    }

private:
    template <class R>
    void fields(const R& r) {
        R::forEachField(r, [this](std::string_view, const auto& m) { this->put(m); });
    }

    // One member's value, by its C++ type (see describe). The map and the
    // list are referenced here and written after the root.
    template <class T>
    void put(const T& v) {
        // The number of bytes written must match the type that describe declared, as the stream
        // has no separators between primitive values.
        if constexpr (std::is_same_v<T, int>) b_.i32(v);
        else if constexpr (std::is_same_v<T, gameEventType>) b_.i32(std::int32_t(v));
        else if constexpr (std::is_same_v<T, std::int64_t>) b_.i64(v);
        else if constexpr (std::is_same_v<T, bool>) b_.u8(v);
        else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>) str(v);
        else if constexpr (std::is_same_v<T, std::shared_ptr<EngineDic>>) dicId_ = v ? ref() : nullRef();
        else if constexpr (std::is_same_v<T, std::shared_ptr<BuffList>>) lstId_ = v ? ref() : nullRef();
        else static_assert(sizeof(T) == 0, "the save format has no member type for this field");
    }

    void putUnknown(const UnknownMember& u) {
        // A string needs its text, which Mapper resolved on reading; a null one is written as
        // null.
        if (u.type.binaryType == UnknownMember::kString) return str(u.text);
        const std::int64_t i = u.value.i;
        switch (u.type.primitive) {
        case PBool: case PByte: case PSByte: b_.u8(std::uint8_t(i)); break;
        // Takes the two low bytes, which come first in memory on a little-endian machine.
        case PInt16: case PUInt16: b_.raw(std::string_view(reinterpret_cast<const char*>(&i), 2)); break;
        case PInt32: case PUInt32: b_.i32(std::int32_t(i)); break;
        case PSingle: {
            // The value is held as a double, so it is narrowed to the four bytes the member was
            // declared with.
            const float f = float(u.value.f);
            b_.raw(std::string_view(reinterpret_cast<const char*>(&f), 4));
            break;
        }
        case PDouble: b_.raw(std::string_view(reinterpret_cast<const char*>(&u.value.f), 8)); break;
        case PChar: utf8(i); break;
        default: b_.i64(i); // 64-bit integers, times and spans
        }
    }

    // Writes one code point in one to four bytes, as the format stores a char in UTF-8. E9 becomes
    // C3 A9, and 20AC becomes E2 82 AC.
    void utf8(std::int64_t cp) {
        if (cp < 0x80) return b_.u8(std::uint8_t(cp));
        if (cp < 0x800) return b_.u8(std::uint8_t(0xc0 | (cp >> 6))), b_.u8(std::uint8_t(0x80 | (cp & 0x3f)));
        if (cp < 0x10000) {
            b_.u8(std::uint8_t(0xe0 | (cp >> 12)));
        } else {
            b_.u8(std::uint8_t(0xf0 | (cp >> 18)));
            b_.u8(std::uint8_t(0x80 | ((cp >> 12) & 0x3f)));
        }
        // The last two bytes are the same for the three-byte and four-byte forms; only the lead
        // differs.
        b_.u8(std::uint8_t(0x80 | ((cp >> 6) & 0x3f)));
        b_.u8(std::uint8_t(0x80 | (cp & 0x3f)));
    }

    // The id stands between the tag and the metadata, which is why the cached texts leave it out.
    // The member values must follow at once, in declared order.
    void classStart(std::uint8_t tag, std::int32_t id, const std::string& metadata) {
        b_.u8(tag);
        b_.i32(id);
        b_.raw(metadata);
    }

    // A member that refers to a new object written later; returns its id.
    std::int32_t ref() {
        const std::int32_t id = next_++;
        b_.u8(Reference);
        b_.i32(id);
        // Another object has been looked up, so an equal string after this no longer counts as a
        // repeat of the previous lookup and uses up an id again.
        previous_ = nullptr;
        return id;
    }
    std::int32_t nullRef() {
        // A null uses no id and leaves the previous string in place.
        b_.u8(Null);
        return 0;
    }

    // Equal strings are written once, as the formatter does for one string
    // object that several members share.
    void str(const std::optional<std::string>& s) {
        if (s) str(*s);
        else b_.u8(Null);
    }
    void str(const std::string& s) {
        // An equal string straight after the last one costs no id. In a new record gold and
        // needExp are both "0": gold takes id 3 and needExp is a reference to 3, leaving 4 as the
        // next id.
        if (previous_ && *previous_ == s) {
            b_.u8(Reference);
            b_.i32(previousId_);
            return;
        }
        // The id is used up even if the text turns out to be known. With gold "5", needExp "7", no
        // map or list, and birthDay "5", the first two take ids 3 and 4; birthDay uses up 5 but is
        // written as a reference to 3.
        const std::int32_t id = next_++;
        auto [it, added] = strings_.emplace(s, id);
        if (added) {
            b_.u8(ObjectString);
            b_.i32(id);
            b_.text(s);
        } else {
            b_.u8(Reference);
            b_.i32(it->second);
        }
        // Keeps a pointer to the caller's string, so str must be given strings that live in the
        // archive and not temporaries.
        previous_ = &s;
        previousId_ = it->second;
    }

    void pairs(const EngineDic& dic, std::int32_t id, Pending<EngineInfo>& engines) {
        arrayStart(id, std::int32_t(dic.size()), TSystemClass);
        b_.text(kPair);
        std::int32_t firstPair = 0;
        for (const auto& [key, info] : dic) {
            // Each pair uses up an id but carries its negative, being an inline struct. If the
            // next id is 10, the first pair is -10 and refers to its value as 11, and the second
            // is -12 with value 13.
            const std::int32_t pairId = -next_++;
            // Only the first pair carries the class description; the rest name the first pair's id
            // instead. Zero can mark "none yet" because no object has the id 0.
            if (!firstPair) {
                classStart(SystemClassWithMembersAndTypes, pairId, meta().pair);
                firstPair = pairId;
            } else {
                b_.u8(ClassWithId);
                b_.i32(pairId);
                b_.i32(firstPair);
            }
            b_.i32(key);
            if (info) {
                // The object itself is queued and not written here, since the array must be
                // complete before its values follow.
                engines.emplace_back(info.get(), ref());
            } else {
                b_.u8(Null);
            }
        }
    }

    void items(const BuffList& lst, std::int32_t id, Pending<EventBuffInfo>& buffs) {
        // The array has the length of the list's capacity, not its size, and the unused slots are
        // written as nulls.
        const std::int32_t cap = capacity(lst.size());
        arrayStart(id, cap, TClass);
        b_.text("EventBuffInfo");
        b_.i32(kLibraryId);
        std::int32_t nulls = 0;
        for (const auto& buff : lst) {
            if (!buff) {
                ++nulls;
                continue;
            }
            // Nulls are counted up and written as one run just before the next object, so the
            // slots keep their positions.
            nullRun(nulls);
            nulls = 0;
            buffs.emplace_back(buff.get(), ref());
        }
        // Null entries at the end and the unused slots form one run. Five boosts need a capacity
        // of 8, so five references are followed by a run of three nulls.
        nullRun(nulls + cap - std::int32_t(lst.size()));
    }

    // Starts an array of one dimension. The caller must add what the element type needs: a class
    // name, and for TClass the library id too.
    void arrayStart(std::int32_t id, std::int32_t length, std::uint8_t elementType) {
        b_.u8(ArrayRecord);
        b_.i32(id);
        b_.u8(0); // single
        b_.i32(1);
        b_.i32(length);
        b_.u8(elementType);
    }

    void nullRun(std::int32_t n) {
        // One null takes a tag alone, up to 255 take a one-byte count, and longer runs a 32-bit
        // count. A run of zero writes nothing.
        if (n == 1) {
            b_.u8(Null);
        } else if (n > 1 && n < 256) {
            b_.u8(Nulls256);
            b_.u8(std::uint8_t(n));
        } else if (n >= 256) {
            b_.u8(Nulls);
            b_.i32(n);
        }
    }

    template <class T>
    void writeEach(const Pending<T>& objects, const std::string& metadata) {
        // The first object describes the class and the others point to its id. The ids were given
        // out when the references were written, so strings inside these objects get later ones.
        const std::int32_t first = objects.empty() ? 0 : objects.front().second;
        for (const auto& [obj, id] : objects) {
            if (id == first) {
                classStart(ClassWithMembersAndTypes, id, metadata);
            } else {
                b_.u8(ClassWithId);
                b_.i32(id);
                b_.i32(first);
            }
            fields(*obj);
        }
    }

    Bytes b_;
    // Ids 1 and 2 belong to the root and its library.
    std::int32_t next_ = 3;
    std::int32_t dicId_ = 0, lstId_ = 0; // 0: the member is null
    const std::string* previous_ = nullptr;
    std::int32_t previousId_ = 0;
    // The id under which each text was first written. The keys are views into the archive's
    // strings. The table belongs to one stream, so a Writer serves for one write.
    std::unordered_map<std::string_view, std::int32_t> strings_;
};

// ---------------------------------------------------------------- reading

struct DecodeError {
    // Carries the reason out of nested mapping calls to decode, which hands it to the caller as
    // `error`.
    std::string reason;
};

// Maps a read graph onto the records. Members are found by name; missing
// ones keep the new-record values, unknown ones are ignored.
class Mapper {
public:
    // Keeps only a reference, so the graph must outlive the mapper.
    explicit Mapper(const NrbfGraph& g) : g_(g) {}

    Archive archive() {
        // The kind is tested before the class name, because a root that is a string or an array
        // has no class to name.
        const NrbfObject& root = object(NrbfValue::ref(g_.rootId), "the root");
        if (root.kind != NrbfObject::Kind::Class || root.info->name != "Archive")
            fail(ArchiveCodec::kWrongRoot);
        Archive a;
        fields(root, a);
        keepUnknown(root, a);
        return a;
    }

private:
    [[noreturn]] static void fail(std::string reason) { throw DecodeError{std::move(reason)}; }

    static bool known(std::string_view name) {
        bool found = false;
        const Archive fields{};
        Archive::forEachField(fields, [&](std::string_view field, const auto&) { found = found || field == name; });
        return found;
    }

    // The root's members that no field takes, with the known field each follows.
    void keepUnknown(const NrbfObject& root, Archive& a) const {
        // Stays at the last known field, so several unknown members in a row share it. For level,
        // foo, bar, gold both foo and bar follow "level", and their list order keeps foo first.
        std::string after;
        for (std::size_t k = 0; k < root.values.size(); ++k) {
            const std::string& name = root.info->memberNames[k];
            if (known(name)) {
                after = name;
                continue;
            }
            UnknownMember u{name, after, {}, root.values[k], std::nullopt};
            // Untyped records declare nothing: such a member cannot be written back as it was.
            u.type = k < root.info->memberTypes.size() ? root.info->memberTypes[k] : NrbfMemberType{255, 0};
            // The value of a string member only points into the graph, which is gone when decode
            // returns, so the text is copied now.
            if (u.type.binaryType == UnknownMember::kString) u.text = optionalText(root.values[k], name);
            a.unknownMembers.push_back(std::move(u));
        }
    }

    // `what` names the place in the error message. Nulls and references without an object both end
    // here as failures, so callers that allow a null test for it first.
    const NrbfObject& object(const NrbfValue& v, std::string_view what) const {
        const NrbfObject* o = g_.find(v);
        if (!o) fail(std::string(what) + " is not an object");
        return *o;
    }
    const NrbfObject& classObject(const NrbfValue& v, std::string_view what) const {
        const NrbfObject& o = object(v, what);
        if (o.kind != NrbfObject::Kind::Class) fail(std::string(what) + " is not a class object");
        return o;
    }
    const NrbfObject& array(const NrbfValue& v, std::string_view what) const {
        const NrbfObject& o = object(v, what);
        if (o.kind != NrbfObject::Kind::Array) fail(std::string(what) + " is not an array");
        return o;
    }

    static std::int64_t int64(const NrbfValue& v, std::string_view name) {
        if (v.kind != NrbfValue::Kind::Int) fail("member " + std::string(name) + " is not an integer");
        return v.i;
    }
    static int int32(const NrbfValue& v, std::string_view name) {
        const std::int64_t i = int64(v, name);
        // Checked before the cast, so 3000000000 is reported as an error and does not wrap to a
        // negative number.
        if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
            fail("member " + std::string(name) + " does not fit 32 bits");
        return int(i);
    }
    static bool boolean(const NrbfValue& v, std::string_view name) {
        if (v.kind != NrbfValue::Kind::Bool) fail("member " + std::string(name) + " is not a bool");
        return v.i != 0;
    }
    std::optional<std::string> optionalText(const NrbfValue& v, std::string_view name) const {
        // Null stays apart from an empty text, so the writer can put a null back.
        if (v.kind == NrbfValue::Kind::Null) return std::nullopt;
        const NrbfObject& o = object(v, name);
        if (o.kind != NrbfObject::Kind::String) fail("member " + std::string(name) + " is not a string");
        return o.text;
    }
    // A null string member of a non-optional field keeps the new-record value.
    void text(const NrbfValue& v, std::string_view name, std::string& out) const {
        if (auto s = optionalText(v, name)) out = std::move(*s);
    }
    const NrbfValue& member(const NrbfObject& o, std::string_view name) const {
        // Stands in for an absent member, so callers treat absent and null alike.
        static const NrbfValue kNull;
        const NrbfValue* v = o.member(name);
        return v ? *v : kNull;
    }

    // Each member of the object that the record has, by name; a name met
    // twice takes the later value.
    template <class R>
    void fields(const NrbfObject& o, R& r) {
        // A member missing from the file leaves its field at the default, but a null in a number
        // or bool field is an error, because the value has the wrong kind.
        for (std::size_t k = 0; k < o.values.size(); ++k) {
            const std::string& name = o.info->memberNames[k];
            R::forEachField(r, [&](std::string_view field, auto& m) {
                if (field == name) read(o.values[k], field, m);
            });
        }
    }

    // One member's value, by the C++ type of its field (see describe).
    template <class T>
    void read(const NrbfValue& v, std::string_view name, T& out) {
        if constexpr (std::is_same_v<T, int>) out = int32(v, name);
        else if constexpr (std::is_same_v<T, gameEventType>) out = gameEventType(eventType(v, name));
        else if constexpr (std::is_same_v<T, std::int64_t>) out = int64(v, name);
        else if constexpr (std::is_same_v<T, bool>) out = boolean(v, name);
        else if constexpr (std::is_same_v<T, std::string>) text(v, name, out);
        else if constexpr (std::is_same_v<T, std::optional<std::string>>) out = optionalText(v, name);
        else if constexpr (std::is_same_v<T, std::shared_ptr<EngineDic>>) out = engineDic(v);
        else if constexpr (std::is_same_v<T, std::shared_ptr<BuffList>>) out = buffLst(v);
        else static_assert(sizeof(T) == 0, "the save format has no member type for this field");
    }

    std::shared_ptr<EngineDic> engineDic(const NrbfValue& v) {
        if (v.kind == NrbfValue::Kind::Null) return nullptr;
        const NrbfObject& dic = classObject(v, "engineDic");
        auto out = std::make_shared<EngineDic>();
        const NrbfValue& pairs = member(dic, "KeyValuePairs");
        // A dictionary without pairs is an empty map and not a null one; this is also how the
        // writer stores it.
        if (pairs.kind == NrbfValue::Kind::Null) return out;
        const NrbfObject& arr = array(pairs, "engineDic pairs");
        // Only filled slots are in `elements`, so a shorter count than the array's length means a
        // null pair, which has no key to store.
        if (std::size_t(arr.length) != arr.elements.size()) fail("engineDic has a null entry");
        for (const auto& [index, pairValue] : arr.elements) {
            const NrbfObject& pair = classObject(pairValue, "engineDic entry");
            const int key = int32(member(pair, "key"), "key");
            // The value may be null and stays a null entry. A key met twice is refused, as keeping
            // either entry would lose the other.
            if (!out->emplace(key, engineInfo(member(pair, "value"))))
                fail("engineDic has the key " + std::to_string(key) + " twice");
        }
        return out;
    }

    std::shared_ptr<EngineInfo> engineInfo(const NrbfValue& v) {
        if (v.kind == NrbfValue::Kind::Null) return nullptr;
        const NrbfObject& o = classObject(v, "EngineInfo");
        // The id of the referenced object is the cache key. The entry is filled only once all
        // fields have been read.
        auto& shared = engines_[v.i]; // one object referenced twice stays one record
        if (shared) return shared;
        auto e = std::make_shared<EngineInfo>();
        fields(o, *e);
        return shared = std::move(e);
    }

    std::shared_ptr<BuffList> buffLst(const NrbfValue& v) {
        if (v.kind == NrbfValue::Kind::Null) return nullptr;
        const NrbfObject& lst = classObject(v, "buffLst");
        auto out = std::make_shared<BuffList>();
        const NrbfValue& itemsValue = member(lst, "_items");
        const NrbfValue& sizeValue = member(lst, "_size");
        const int size = sizeValue.kind == NrbfValue::Kind::Null ? 0 : int32(sizeValue, "_size");
        if (itemsValue.kind == NrbfValue::Kind::Null) {
            // A list without storage can only be empty; a size of 3 without an array would
            // otherwise lose entries unnoticed.
            if (size != 0) fail("buffLst has items but no storage");
            return out;
        }
        const NrbfObject& items = array(itemsValue, "buffLst items");
        if (size < 0 || size > items.length) fail("buffLst size does not fit its storage");
        // Nulls between boosts stay nulls; only the stored ones cost memory,
        // and a claimed size beyond them is bounded by the stream's length.
        if (std::size_t(size) > items.elements.size() + 4096) fail("buffLst is mostly empty slots");
        // Every slot starts as a null pointer, and only the stored items are put in at their own
        // index. Items at or beyond the size are ignored, since they are spare storage.
        out->resize(size);
        for (const auto& [index, item] : items.elements)
            if (index < size) (*out)[index] = buffInfo(item);
        return out;
    }

    std::shared_ptr<EventBuffInfo> buffInfo(const NrbfValue& v) {
        const NrbfObject& o = classObject(v, "EventBuffInfo");
        auto& shared = buffs_[v.i];
        if (shared) return shared;
        auto e = std::make_shared<EventBuffInfo>();
        fields(o, *e);
        return shared = std::move(e);
    }

    // A plain int, or an enum object whose one member holds the number.
    int eventType(const NrbfValue& v, std::string_view name) const {
        // value__ is the field in which .NET keeps an enum's number. The writer stores a plain
        // integer, so a boxed value changes form at the next save.
        if (v.kind == NrbfValue::Kind::Ref) return int32(member(classObject(v, name), "value__"), name);
        return int32(v, name);
    }

    const NrbfGraph& g_;
    // Keyed by object id and valid only for this graph, so each decode needs a Mapper of its own.
    std::unordered_map<std::int64_t, std::shared_ptr<EngineInfo>> engines_;
    std::unordered_map<std::int64_t, std::shared_ptr<EventBuffInfo>> buffs_;
};

} // namespace

std::string ArchiveCodec::encode(const Archive& archive) {
    std::string out;
    encode(archive, out);
    return out;
}

void ArchiveCodec::encode(const Archive& archive, std::string& out) {
    // Writer only appends, so old content must go first. A caller that saves often can pass the
    // same string again to reuse its memory.
    out.clear();
    Writer(out).write(archive);
}

// Shared with decode, so a file refused by its size alone gets the same message as one already
// loaded.
std::string ArchiveCodec::tooLarge(std::uintmax_t bytes) {
    return engine::BoundedFile::tooLarge(engine::FileKind::Save, bytes);
}

std::optional<Archive> ArchiveCodec::decode(std::string_view bytes, std::string& error) {
    // The size is tested before any parsing, so an oversized input costs no graph.
    if (bytes.size() > kMaxBytes) {
        error = tooLarge(bytes.size());
        return std::nullopt;
    }
    auto graph = NrbfReader::read(bytes, error);
    if (!graph) return std::nullopt;
    try {
        // Mapping failures come as exceptions and are turned into `error` and an empty result
        // here, so no half-filled Archive reaches the caller.
        return Mapper(*graph).archive();
    } catch (const DecodeError& e) {
        error = e.reason;
        return std::nullopt;
    }
}
