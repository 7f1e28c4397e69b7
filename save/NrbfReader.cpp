/*
 * Parses a binary-formatter stream in one forward pass into a graph of objects keyed by id. The
 * parser reads a tag, hands the body to the method for that record, and recurses for members and
 * elements that are records themselves; each finished object is stored by id and its parent keeps
 * only a reference. Damage found at any depth is thrown as a ParseError, which the public read
 * turns into an error text and no graph. References may point forward, so they are checked once
 * the whole stream has been read.
 */
#include "save/NrbfReader.h"

#include <cstring>
#include <limits>

namespace {

// Record and type tags of the format.
enum Record : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// PrimitiveArray must stay last: memberTypes refuses any tag above it.
enum BinaryType : std::uint8_t { Primitive = 0, String, Object, SystemClass, Class, ObjectArray, StringArray, PrimitiveArray };

enum PrimitiveType : std::uint8_t {
    Boolean = 1, Byte = 2, Char = 3, Decimal = 5, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9, SByte = 10,
    Single = 11, TimeSpan = 12, DateTime = 13, UInt16 = 14, UInt32 = 15, UInt64 = 16, Null = 17, PString = 18,
};

// Deeper nesting than this is no archive of ours and would only spend stack.
constexpr int kMaxDepth = 64;

// Thrown from any depth of the parse and caught only in NrbfReader::read.
struct ParseError {
    std::string reason;
};

struct MemberType {
    std::uint8_t binaryType = Primitive;
    std::uint8_t primitive = 0;
};

// What a class's first record declares, kept so that later objects of the class can be read
// without repeating it. `info` is owned by the graph's `classes`.
struct Metadata {
    const NrbfClassInfo* info = nullptr;
    std::vector<MemberType> types; // empty when the record carries no types
};

// Serves one stream only: `pos_` never moves back and run() moves the graph out at the end.
class Parser {
public:
    explicit Parser(std::string_view bytes) : in_(bytes) {}

    NrbfGraph run() {
        if (u8() != SerializedStreamHeader) fail("stream does not start with a header");
        graph_.rootId = i32();
        i32(); // header id
        if (i32() != 1 || i32() != 0) fail("unknown format version");
        for (;;) {
            const std::uint8_t tag = u8();
            if (tag == MessageEnd) {
                // The formatter writes nothing after the end: bytes there are damage or a second file glued on.
                if (left() != 0) fail(std::to_string(left()) + " bytes after the end of the stream");
                break;
            }
            if (tag == BinaryLibrary) {
                library();
                continue;
            }
            const NrbfValue v = recordBody(tag, 0, false);
            // Classes, arrays and strings come back as references to what was just stored; a bare
            // null or primitive at this level belongs to nothing.
            if (v.kind != NrbfValue::Kind::Ref) fail("top-level record that is no object");
        }
        checkReferences();
        return std::move(graph_);
    }

private:
    [[noreturn]] void fail(std::string reason) const {
        throw ParseError{std::move(reason) + " (at byte " + std::to_string(pos_) + ")"};
    }

    std::size_t left() const { return in_.size() - pos_; }
    // Compares with what is left instead of adding to `pos_`, so a huge length cannot overflow the
    // sum. As every read passes here first, `pos_` stays within the input and left() cannot wrap.
    void need(std::size_t n) const {
        if (n > left()) fail("truncated stream");
    }
    template <class T>
    T raw() {
        // Checked before the copy, which goes through memcpy because values sit at any offset,
        // aligned or not.
        need(sizeof(T));
        T v;
        std::memcpy(&v, in_.data() + pos_, sizeof(T)); // the format is little-endian, as we are
        pos_ += sizeof(T);
        return v;
    }
    std::uint8_t u8() { return raw<std::uint8_t>(); }
    std::int32_t i32() { return raw<std::int32_t>(); }

    std::int32_t count() {
        const std::int32_t n = i32();
        // Callers cast the count to an unsigned size, where -1 would become enormous.
        if (n < 0) fail("negative count");
        return n;
    }

    // A string prefixed by its byte length in 7-bit groups.
    std::string lengthPrefixed() {
        std::uint32_t len = 0;
        for (int shift = 0;; shift += 7) {
            // Five groups, shifts 0 to 28, cover 32 bits. The high bit of a byte announces another
            // group: AC 02 gives 0x2C + (2 << 7) = 300.
            if (shift > 28) fail("bad string length");
            const std::uint8_t b = u8();
            len |= std::uint32_t(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        need(len);
        std::string s(in_.substr(pos_, len));
        pos_ += len;
        return s;
    }

    // Reads past a library's id and name, which the graph does not keep. These records may stand
    // before any other record, so value() and objectElements skip them too.
    void library() {
        i32();
        lengthPrefixed();
    }

    // Reads a bare value whose type is already known. Integers are widened to 64 bits, times keep
    // their raw number, and an unsigned 64-bit value above the signed range turns negative: 2^64 -
    // 1 becomes -1.
    NrbfValue primitive(std::uint8_t type) {
        switch (type) {
        case Boolean: return NrbfValue::boolean(u8() != 0);
        case Byte: return NrbfValue::integer(u8());
        case SByte: return NrbfValue::integer(raw<std::int8_t>());
        case Int16: return NrbfValue::integer(raw<std::int16_t>());
        case UInt16: return NrbfValue::integer(raw<std::uint16_t>());
        case Int32: return NrbfValue::integer(i32());
        case UInt32: return NrbfValue::integer(raw<std::uint32_t>());
        case Int64:
        case TimeSpan:
        case DateTime: return NrbfValue::integer(raw<std::int64_t>());
        case UInt64: return NrbfValue::integer(std::int64_t(raw<std::uint64_t>()));
        case Single: return NrbfValue::real(raw<float>());
        case Double: return NrbfValue::real(raw<double>());
        case Char: return character();
        case Decimal: lengthPrefixed(); return NrbfValue::null(); // no archive member is a decimal
        case Null: return NrbfValue::null();
        default: fail("unknown primitive type " + std::to_string(type));
        }
    }

    // One UTF-8 encoded character.
    NrbfValue character() {
        const std::uint8_t lead = u8();
        const int extra = lead < 0x80 ? 0 : lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : 1;
        // The mask keeps the lead byte's payload, and each further byte adds six bits. E2 82 AC
        // has two extra bytes: 0x2, then 0x82, then 0x20AC.
        std::int64_t cp = extra == 0 ? lead : lead & (0x3f >> extra);
        for (int k = 0; k < extra; ++k) cp = (cp << 6) | (u8() & 0x3f);
        return NrbfValue::integer(cp);
    }

    // The fewest bytes a value can take, used to bound array lengths. A Char counts as 1 though it
    // may take up to 4.
    std::size_t primitiveSize(std::uint8_t type) const {
        switch (type) {
        case Boolean: case Byte: case SByte: case Char: return 1;
        case Int16: case UInt16: return 2;
        case Int32: case UInt32: case Single: return 4;
        default: return 8;
        }
    }

    // Stores a finished object. Every id names one object, so a second definition is refused and
    // the first is not overwritten.
    NrbfObject& define(std::int32_t id, NrbfObject obj) {
        auto [it, added] = graph_.objects.emplace(id, std::move(obj));
        if (!added) fail("object id " + std::to_string(id) + " defined twice");
        return it->second;
    }

    // `n` sizes the vector at once, so the caller must have bounded it: classRecord checks it
    // against the stream and binaryArray passes 1.
    std::vector<MemberType> memberTypes(std::int32_t n) {
        std::vector<MemberType> types(n);
        for (auto& t : types) {
            t.binaryType = u8();
            if (t.binaryType > PrimitiveArray) fail("unknown member type " + std::to_string(t.binaryType));
        }
        // A second pass, because the stream lists all the type tags first and only then the
        // details belonging to them. Class names and library ids are read just to reach the next
        // detail.
        for (auto& t : types) {
            switch (t.binaryType) {
            case Primitive:
            case PrimitiveArray:
                t.primitive = u8();
                // Every member must cost bytes, or a few records could claim endless values.
                if (t.primitive == 0 || t.primitive == 4 || t.primitive >= Null)
                    fail("bad primitive member type " + std::to_string(t.primitive));
                break;
            case SystemClass: lengthPrefixed(); break;
            case Class: lengthPrefixed(); i32(); break;
            default: break;
            }
        }
        return types;
    }

    // Reads an object, either with its class description or with the id of an earlier object that
    // carried it. If object 1 declared the class, object 5 needs only its own id and a 1, and
    // takes names and types from there.
    NrbfValue classRecord(std::uint8_t tag, int depth) {
        const std::int32_t id = i32();
        const Metadata* meta = nullptr;
        if (tag == ClassWithId) {
            auto it = metadata_.find(i32());
            if (it == metadata_.end()) fail("class refers to unknown metadata");
            meta = &it->second;
        } else {
            auto info = std::make_unique<NrbfClassInfo>();
            info->name = lengthPrefixed();
            const std::int32_t n = count();
            // Each name takes at least its length byte, so a larger count cannot be true. Tested
            // before the resize, which would otherwise allocate whatever the stream claims.
            if (std::size_t(n) > left()) fail("member count beyond the stream");
            info->memberNames.resize(n);
            for (auto& name : info->memberNames) name = lengthPrefixed();
            Metadata m{info.get(), {}};
            if (tag == SystemClassWithMembersAndTypes || tag == ClassWithMembersAndTypes) m.types = memberTypes(n);
            for (const MemberType& t : m.types) info->memberTypes.push_back({t.binaryType, t.primitive});
            if (tag == ClassWithMembers || tag == ClassWithMembersAndTypes) i32(); // library id
            graph_.classes.push_back(std::move(info));
            // Registered before the members are read, so a nested object of the same class can
            // already refer to it. The map keeps its entries in place as it grows, so `meta` stays
            // valid while nested records add more.
            auto [it, added] = metadata_.emplace(id, std::move(m));
            if (!added) fail("object id " + std::to_string(id) + " defined twice");
            meta = &it->second;
        }
        NrbfObject obj;
        obj.kind = NrbfObject::Kind::Class;
        obj.info = meta->info;
        obj.values.reserve(meta->info->memberNames.size());
        for (std::size_t k = 0; k < meta->info->memberNames.size(); ++k) {
            // A member declared primitive is written as bare bytes without a tag. Any other, and
            // every member of a record without types, is a full record.
            const bool typedPrimitive = !meta->types.empty() && meta->types[k].binaryType == Primitive;
            obj.values.push_back(typedPrimitive ? primitive(meta->types[k].primitive) : value(depth + 1));
        }
        // Stored only after its members, so a child's reference back to this object names an id
        // not yet in the graph.
        define(id, std::move(obj));
        return NrbfValue::ref(id);
    }

    // A member or element that is written as a record of its own.
    NrbfValue value(int depth) {
        std::uint8_t tag = u8();
        while (tag == BinaryLibrary) {
            library();
            tag = u8();
        }
        return recordBody(tag, depth, false);
    }

    NrbfValue recordBody(std::uint8_t tag, int depth, bool inArray) {
        // Depth grows by one for each class member or array element entered, so 64 is still read
        // and 65 fails.
        if (depth > kMaxDepth) fail("objects nested too deep");
        switch (tag) {
        case ClassWithId:
        case SystemClassWithMembers:
        case ClassWithMembers:
        case SystemClassWithMembersAndTypes:
        case ClassWithMembersAndTypes: return classRecord(tag, depth);
        case BinaryObjectString: {
            const std::int32_t id = i32();
            NrbfObject s;
            s.kind = NrbfObject::Kind::String;
            s.text = lengthPrefixed();
            define(id, std::move(s));
            return NrbfValue::ref(id);
        }
        case BinaryArray: return binaryArray(depth);
        case ArraySinglePrimitive: return singleArray(tag, depth);
        case ArraySingleObject:
        case ArraySingleString: return singleArray(tag, depth);
        case MemberPrimitiveTyped: return primitive(u8());
        case MemberReference: return NrbfValue::ref(i32());
        case ObjectNull: return NrbfValue::null();
        // A run fills several slots, which a single value cannot express, so objectElements takes
        // these tags itself before calling here.
        case ObjectNullMultiple256:
        case ObjectNullMultiple:
            if (!inArray) fail("null run outside an array");
            return NrbfValue::null();
        default: fail("unexpected record type " + std::to_string(tag));
        }
    }

    // Reads the general array record, whose element type decides between bare values and tagged
    // records. The lower bound that shapes 3 to 5 carry is dropped, so indexes start at 0.
    NrbfValue binaryArray(int depth) {
        const std::int32_t id = i32();
        const std::uint8_t shape = u8();
        if (shape > 5) fail("unknown array shape");
        if (i32() != 1) fail("only one-dimensional arrays are supported");
        const std::int32_t length = count();
        if (shape >= 3) i32(); // lower bound
        const std::vector<MemberType> type = memberTypes(1);
        if (type[0].binaryType == Primitive) return primitiveElements(id, length, type[0].primitive);
        return objectElements(id, length, depth);
    }

    NrbfValue singleArray(std::uint8_t tag, int depth) {
        const std::int32_t id = i32();
        const std::int32_t length = count();
        if (tag == ArraySinglePrimitive) return primitiveElements(id, length, u8());
        return objectElements(id, length, depth);
    }

    NrbfValue primitiveElements(std::int32_t id, std::int32_t length, std::uint8_t type) {
        if (type == Null || type == PString || type == Decimal) fail("bad primitive array type");
        // Dividing avoids the overflow a product could have: with 10 bytes left, at most 10 / 4 =
        // 2 Int32 values fit, and a length of 3 fails. It must precede the reserve.
        if (std::size_t(length) > left() / primitiveSize(type)) fail("array length beyond the stream");
        NrbfObject arr;
        arr.kind = NrbfObject::Kind::Array;
        arr.length = length;
        arr.elements.reserve(length);
        for (std::int32_t k = 0; k < length; ++k) arr.elements.emplace_back(k, primitive(type));
        define(id, std::move(arr));
        return NrbfValue::ref(id);
    }

    // Reads one tagged record per slot, leaving nulls out. With length 5, a string, a run of three
    // nulls and a string give elements 0 and 4. The length cannot be held against the bytes left,
    // since a short run record covers many slots, so nothing is reserved for it.
    NrbfValue objectElements(std::int32_t id, std::int32_t length, int depth) {
        NrbfObject arr;
        arr.kind = NrbfObject::Kind::Array;
        arr.length = length;
        for (std::int32_t k = 0; k < length;) {
            std::uint8_t tag = u8();
            while (tag == BinaryLibrary) {
                library();
                tag = u8();
            }
            // Gives a clearer reason than recordBody would for a stream that ends inside the
            // array.
            if (tag == MessageEnd) fail("array length beyond the stream");
            if (tag == ObjectNullMultiple256 || tag == ObjectNullMultiple) {
                const std::int64_t nulls = tag == ObjectNullMultiple256 ? u8() : count();
                // `k` is below `length` here, so the difference is positive; this bound also keeps
                // the narrowing below lossless.
                if (nulls > length - k) fail("null run beyond the array");
                k += std::int32_t(nulls);
                continue;
            }
            const NrbfValue v = recordBody(tag, depth + 1, true);
            // A null written singly adds no element either, but still takes its slot.
            if (v.kind != NrbfValue::Kind::Null) arr.elements.emplace_back(k, v);
            ++k;
        }
        define(id, std::move(arr));
        return NrbfValue::ref(id);
    }

    void checkRef(const NrbfValue& v) const {
        if (v.kind == NrbfValue::Kind::Ref && !graph_.objects.contains(std::int32_t(v.i)))
            throw ParseError{"reference to unknown object id " + std::to_string(v.i)};
    }

    // Proves that every stored reference, and the root, leads to an object. Cycles are legal and
    // pass, so code walking the graph must not follow references blindly.
    void checkReferences() const {
        for (const auto& [id, obj] : graph_.objects) {
            for (const auto& v : obj.values) checkRef(v);
            for (const auto& [k, v] : obj.elements) checkRef(v);
        }
        if (!graph_.objects.contains(graph_.rootId)) throw ParseError{"the root object is missing"};
    }

    std::string_view in_;
    std::size_t pos_ = 0;
    NrbfGraph graph_;
    // Keyed by the id of the object whose record declared the class.
    std::unordered_map<std::int32_t, Metadata> metadata_;
};

} // namespace

// Finds a member by name, the first one if a name occurs twice. Arrays and strings have no class
// info and give null.
const NrbfValue* NrbfObject::member(std::string_view name) const {
    if (!info) return nullptr;
    for (std::size_t k = 0; k < values.size(); ++k)
        if (info->memberNames[k] == name) return &values[k];
    return nullptr;
}

// Gives null for anything but a reference. The pointer belongs to the graph and is good only as
// long as the object stays in it.
const NrbfObject* NrbfGraph::find(const NrbfValue& v) const {
    if (v.kind != NrbfValue::Kind::Ref) return nullptr;
    auto it = objects.find(std::int32_t(v.i));
    return it == objects.end() ? nullptr : &it->second;
}

// On failure the half-built graph is dropped along with the parser; on success `error` is left as
// it was. Names and texts are copied, so `bytes` may go once this returns.
std::optional<NrbfGraph> NrbfReader::read(std::string_view bytes, std::string& error) {
    try {
        return Parser(bytes).run();
    } catch (const ParseError& e) {
        error = e.reason;
        return std::nullopt;
    }
}
