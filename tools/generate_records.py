#!/usr/bin/env python3
"""Generates the C++ records and messages of a schema.

The schema language: `.Name { field 0 : type ... }` is a record, and a record inside another is nested in it
(`Outer.Type` from outside). Types are integer, integer(N) for a decimal sent xN, boolean, string, binary, a record
name, `*T` for a list and `*T(key)` for a list held as a map by the integer field `key` of T. `Name 12 { request {
... } response { ... } }` is a protocol; `#` starts a comment.

`--part records` writes one header and one source per top-level record (nested records get their own), `--part
protocols` one header and one source per protocol, and the protocol table. With `--list`, the names of the files that
would be written are printed, one a line, for the build to know them in advance, and nothing is written. A file is rewritten only when
its text changes, so that an edit of the schema recompiles only what it touched.

Several schema files make one schema: a record of one may hold the records of another, and each generated file names
the file its record or protocol comes from.
"""
import argparse
import re
import sys
from dataclasses import dataclass, field as dataclass_field
from pathlib import Path

SCALARS = {"integer", "boolean", "string", "binary"}
CXX_KEYWORDS = {
    "alignas", "alignof", "and", "asm", "auto", "bitand", "bitor", "bool", "break", "case", "catch", "char", "class",
    "compl", "concept", "const", "consteval", "constexpr", "constinit", "continue", "co_await", "co_return",
    "co_yield", "decltype", "default", "delete", "do", "double", "else", "enum", "explicit", "export", "extern",
    "false", "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace", "new", "not",
    "noexcept", "nullptr", "operator", "or", "private", "protected", "public", "register", "requires", "return",
    "short", "signed", "sizeof", "static", "struct", "switch", "template", "this", "throw", "true", "try", "typedef",
    "typeid", "typename", "union", "unsigned", "using", "virtual", "void", "volatile", "while", "xor",
}
# Names that the record base or the generated class already use.
RESERVED_MEMBERS = {"encode", "decode", "max_field_count", "VisitFields", "TypeName", "DecodeAt", "EncodeToBytes",
                    "ClearPresence", "Tag", "request", "response"}
LARGEST_TAG = 0x7FFF


class SchemaError(Exception):
    pass


@dataclass
class Field:
    name: str
    tag: int
    ordinal: int
    type_name: str  # integer, boolean, string, binary or a record's name as written
    is_list: bool = False
    factor: int = 0  # decimal factor, 0 for none
    key: str = ""  # map key field
    line: int = 0
    record: "Record | None" = None  # the resolved record type

    @property
    def kind(self):
        if self.factor:
            return "Decimal"
        if self.type_name in SCALARS:
            base = {"integer": "Integer", "boolean": "Boolean", "string": "String", "binary": "Binary"}[self.type_name]
            return base + "List" if self.is_list else base
        if self.key:
            return "RecordMap"
        return "RecordList" if self.is_list else "Record"


@dataclass
class Record:
    name: str  # as the schema writes it from the top: Outer.Type
    fields: list = dataclass_field(default_factory=list)
    nested: list = dataclass_field(default_factory=list)
    parent: "Record | None" = None
    line: int = 0
    protocol: "Protocol | None" = None  # set for messages
    role: str = ""  # request or response
    schema: str = ""  # the file that defines it, as the generated files name it

    @property
    def short(self):
        return self.name.split(".")[-1]

    @property
    def top(self):
        return self if self.parent is None else self.parent.top

    @property
    def flat(self):
        """The C++ class name at namespace level."""
        return self.name.replace(".", "_")

    def max_field_count(self):
        count, expected = 0, 0
        for f in self.fields:
            if f.tag > expected:
                count += 1  # one skip slot for the run of unused tags
            count += 1
            expected = f.tag + 1
        return count


@dataclass
class Protocol:
    name: str
    tag: int
    request: Record | None = None
    response: Record | None = None
    line: int = 0
    schema: str = ""


TOKEN = re.compile(r"(#[^\n]*)|(\.?[A-Za-z_][\w.]*|-?\d+|[{}:*()])|(\S)")


def tokenize(text):
    """(token, line) pairs, comments dropped."""
    tokens = []
    for match in TOKEN.finditer(text):
        line = text.count("\n", 0, match.start()) + 1
        if match.group(3):
            raise SchemaError(f"line {line}: unexpected {match.group(3)!r}")
        if match.group(2):
            tokens.append((match.group(2), line))
    return tokens


class Parser:
    def __init__(self, text, schema=""):
        self.schema = schema
        self.tokens = tokenize(text)
        self.at = 0
        self.records = []  # every record, nested ones too, in schema order
        self.protocols = []

    def peek(self):
        return self.tokens[self.at][0] if self.at < len(self.tokens) else None

    def line(self):
        return self.tokens[min(self.at, len(self.tokens) - 1)][1] if self.tokens else 0

    def take(self, expected=None):
        if self.at >= len(self.tokens):
            raise SchemaError(f"the schema ends where {expected or 'more'} was expected")
        token, line = self.tokens[self.at]
        if expected is not None and token != expected:
            raise SchemaError(f"line {line}: expected {expected!r}, found {token!r}")
        self.at += 1
        return token

    def number(self):
        token = self.take()
        if not re.fullmatch(r"-?\d+", token):
            raise SchemaError(f"line {self.line()}: expected a number, found {token!r}")
        return int(token)

    def parse(self):
        while self.peek() is not None:
            if self.peek().startswith("."):
                self.record(None)
            else:
                self.protocol()
        return self

    def record(self, parent):
        line = self.line()
        name = self.take()[1:]
        if not re.fullmatch(r"[A-Za-z_]\w*", name):
            raise SchemaError(f"line {line}: bad record name {name!r}")
        record = Record(name=f"{parent.name}.{name}" if parent else name, parent=parent, line=line,
                        schema=self.schema)
        self.records.append(record)
        if parent:
            parent.nested.append(record)
        self.take("{")
        while self.peek() != "}":
            if self.peek() is not None and self.peek().startswith("."):
                self.record(record)
            else:
                self.field(record)
        self.take("}")
        return record

    def field(self, record):
        line = self.line()
        name = self.take()
        tag = self.number()
        self.take(":")
        is_list = self.peek() == "*"
        if is_list:
            self.take("*")
        type_name = self.take()
        factor, key = 0, ""
        if self.peek() == "(":
            self.take("(")
            argument = self.take()
            self.take(")")
            if type_name == "integer" and re.fullmatch(r"\d+", argument):
                factor = 10 ** int(argument)
            elif is_list and type_name not in SCALARS:
                key = argument
            else:
                raise SchemaError(f"line {line}: {type_name}({argument}) means nothing")
        record.fields.append(Field(name=name, tag=tag, ordinal=len(record.fields), type_name=type_name,
                                   is_list=is_list, factor=factor, key=key, line=line))

    def protocol(self):
        line = self.line()
        name = self.take()
        if not re.fullmatch(r"[A-Za-z_]\w*", name):
            raise SchemaError(f"line {line}: expected a record or a protocol, found {name!r}")
        protocol = Protocol(name=name, tag=self.number(), line=line, schema=self.schema)
        self.take("{")
        while self.peek() != "}":
            role_line = self.line()
            role = self.take()
            if role not in ("request", "response") or getattr(protocol, role) is not None:
                raise SchemaError(f"line {role_line}: expected request or response in {name}, found {role!r}")
            message = Record(name=f"{name}.{role}", line=role_line, protocol=protocol, role=role)
            self.take("{")
            while self.peek() != "}":
                self.field(message)
            self.take("}")
            setattr(protocol, role, message)
        self.take("}")
        if protocol.request is None:
            # A protocol without a request block still has a request, an empty one.
            protocol.request = Record(name=f"{name}.request", line=line, protocol=protocol, role="request")
        self.protocols.append(protocol)


def resolve(parser):
    by_name = {}
    for record in parser.records:
        if record.name in by_name:
            first = by_name[record.name]
            raise SchemaError(f"{record.schema} line {record.line}: record {record.name} is already defined in "
                              f"{first.schema} line {first.line}")
        by_name[record.name] = record
    messages = [m for p in parser.protocols for m in (p.request, p.response) if m]

    def lookup(record, type_name):
        scope = record if record.protocol is None else None
        while scope is not None:
            if f"{scope.name}.{type_name}" in by_name:
                return by_name[f"{scope.name}.{type_name}"]
            scope = scope.parent
        return by_name.get(type_name)

    for record in parser.records + messages:
        seen_tags, seen_names = -1, set()
        for f in record.fields:
            where = f"{record.schema} line {f.line}: {record.name}.{f.name}"
            if not re.fullmatch(r"[A-Za-z_]\w*", f.name) or f.name in CXX_KEYWORDS or f.name in RESERVED_MEMBERS:
                raise SchemaError(f"{where}: the name cannot be a C++ member")
            if f.name in seen_names:
                raise SchemaError(f"{where}: the name is used twice")
            seen_names.add(f.name)
            if f.tag <= seen_tags or f.tag > LARGEST_TAG:
                raise SchemaError(f"{where}: tags must rise, from 0 to {LARGEST_TAG}")
            seen_tags = f.tag
            if f.type_name in SCALARS:
                if f.is_list and f.type_name not in ("integer", "string"):
                    raise SchemaError(f"{where}: lists hold integers, strings or records")
                if f.is_list and f.factor:
                    raise SchemaError(f"{where}: a list of decimals cannot travel")
                continue
            f.record = lookup(record, f.type_name)
            if f.record is None:
                raise SchemaError(f"{where}: no record {f.type_name}")
            if f.key:
                key = next((k for k in f.record.fields if k.name == f.key), None)
                if key is None or key.type_name != "integer" or key.is_list or key.factor:
                    raise SchemaError(f"{where}: {f.record.name} has no integer field {f.key} to key by")
    tags = {}
    for protocol in parser.protocols:
        if protocol.tag in tags or protocol.tag < 0:
            raise SchemaError(f"{protocol.schema} line {protocol.line}: protocol {protocol.name} reuses tag "
                              f"{protocol.tag}")
        tags[protocol.tag] = protocol
    clashes = {r.flat for r in parser.records if r.parent is None} & {p.name for p in parser.protocols}
    if clashes:
        raise SchemaError(f"records and protocols share the names {sorted(clashes)}")


def snake(name):
    name = name.replace(".", "_")
    name = re.sub(r"([A-Z]+)([A-Z][a-z])", r"\1_\2", name)
    name = re.sub(r"([a-z\d])([A-Z])", r"\1_\2", name)
    return re.sub(r"_+", "_", name).strip("_").lower()


def capitalised(name):
    return name[:1].upper() + name[1:]


class Generator:
    def __init__(self, args, parser):
        self.ns = args.namespace
        self.folder = args.folder
        self.protocol_folder = args.protocol_folder
        self.extended = set(args.extended)
        self.schema_name = args.schema_name[0]
        self.parser = parser
        unknown = self.extended - {r.name for r in parser.records if r.protocol is None}
        if unknown:
            raise SchemaError(f"records with hand-written members that the schema lacks: {sorted(unknown)}")

    # --- names and paths -------------------------------------------------------------------------------------

    def qualified(self, record):
        """How generated code names a record type: the hand-written class where there is one."""
        if record.protocol:
            return f"::{self.ns}::{record.protocol.name}::{record.role}"
        return f"::{self.ns}::{record.flat}"

    def header_of(self, record):
        """The header a user includes for a record of the Records section."""
        return f"{self.folder}/{snake(record.flat)}.h"

    def is_extended(self, record):
        """Whether the record has a hand-written class; a nested record is named as the schema writes it, Outer.Type."""
        return record.name in self.extended

    def has_hand_written(self, top):
        """Whether the header of a top-level record is hand-written: the record or one nested in it is."""
        return any(self.is_extended(r) for r in [top] + self.descendants(top))

    def generated_header_of(self, record):
        if self.has_hand_written(record.top):
            return f"{self.folder}/generated/{snake(record.top.flat)}.h"
        return self.header_of(record)

    def source_of(self, record):
        return self.generated_header_of(record)[:-2] + ".cpp"

    def message_header(self, protocol):
        return f"{self.protocol_folder}/messages/{snake(protocol.name)}.h"

    # --- field code ------------------------------------------------------------------------------------------

    def storage_type(self, f):
        return {
            "Integer": "std::int64_t",
            "Boolean": "bool",
            "Decimal": "double",
            "String": "std::string",
            "Binary": "Wire::Bytes",
            "IntegerList": "std::vector<std::int64_t>",
            "StringList": "std::vector<std::string>",
            "Record": f"std::shared_ptr<{self.qualified(f.record)}>" if f.record else "",
            "RecordList": f"std::vector<std::shared_ptr<{self.qualified(f.record)}>>" if f.record else "",
            "RecordMap": f"Wire::RecordMap<{self.qualified(f.record)}>" if f.record else "",
        }[f.kind]

    def accessors(self, f):
        kind, t, n, o = f.kind, self.storage_type(f), f.name, f.ordinal
        member = f"{n}_"
        has = f"    bool Has{capitalised(n)}() const {{ return has_.Test({o}); }}"
        if kind in ("Integer", "Boolean", "Decimal"):
            initial = {"Integer": " = 0", "Boolean": " = false", "Decimal": " = 0"}[kind]
            lines = [
                f"    {t} {n}() const {{ return {member}; }}",
                f"    void set_{n}({t} value) {{",
                f"        {member} = value;",
                f"        has_.Set({o});",
                "    }",
                has,
            ]
            return lines, f"    {t} {member}{initial};"
        if kind == "Record":
            lines = [
                f"    const {t}& {n}() const {{ return {member}; }}",
                "    /// Null makes the field absent.",
                f"    void set_{n}({t} value) {{",
                f"        has_.Assign({o}, value != nullptr);",
                f"        {member} = std::move(value);",
                "    }",
                has,
            ]
            return lines, f"    {t} {member};"
        lines = [
            f"    const {t}& {n}() const {{ return {member}; }}",
            f"    void set_{n}({t} value) {{",
            f"        {member} = std::move(value);",
            f"        has_.Set({o});",
            "    }",
            "    /// Makes the field present and hands it out for changing in place.",
            f"    {t}& mutable_{n}() {{",
            f"        has_.Set({o});",
            f"        return {member};",
            "    }",
            f"    void clear_{n}() {{",
            f"        {member} = {{}};",
            f"        has_.Clear({o});",
            "    }",
            has,
        ]
        return lines, f"    {t} {member};"

    def key_lambda(self, f):
        t = self.qualified(f.record)
        return f"[](const {t}& record) {{ return record.{f.key}(); }}"

    def write_call(self, f):
        n, tag = f"{f.name}_", f.tag
        return {
            "Integer": f"writer.Integer({tag}, {n});",
            "Boolean": f"writer.Boolean({tag}, {n});",
            "Decimal": f"writer.Decimal({tag}, {n}, {f.factor});",
            "String": f"writer.String({tag}, {n});",
            "Binary": f"writer.Binary({tag}, {n});",
            "IntegerList": f"writer.IntegerList({tag}, {n});",
            "StringList": f"writer.StringList({tag}, {n});",
            "Record": f"writer.Record({tag}, {n}.get());",
            "RecordList": f"writer.RecordList({tag}, {n});",
            "RecordMap": f"writer.RecordMap({tag}, {n});",
        }[f.kind]

    def read_call(self, f):
        t = self.qualified(f.record) if f.record else ""
        value = {
            "Integer": "reader.Integer()",
            "Boolean": "reader.Boolean()",
            "Decimal": f"reader.Decimal({f.factor})",
            "String": "reader.String()",
            "Binary": "reader.Binary()",
            "IntegerList": "reader.IntegerList()",
            "StringList": "reader.StringList()",
            "Record": f"reader.Record<{t}>()",
            "RecordList": f"reader.RecordList<{t}>()",
            "RecordMap": f"reader.RecordMap<{t}>({self.key_lambda(f)})" if f.key else "",
        }[f.kind]
        return f"set_{f.name}({value});"

    def visit_call(self, f, fields_name):
        n, o = f"{f.name}_", f.ordinal
        if f.kind == "RecordMap":
            t = self.qualified(f.record)
            key = f"[](const Wire::Record& record) {{ return static_cast<const {t}&>(record).{f.key}(); }}"
            access = f"Wire::RecordAccess({n}, has_.Bit({o}), {key})"
        elif f.record:
            access = f"Wire::RecordAccess({n}, has_.Bit({o}))"
        else:
            access = f"Wire::ValueAccess<{self.storage_type(f)}>({n}, has_.Bit({o}))"
        return f"visitor.Visit({fields_name}[{o}], {access});"

    # --- classes ---------------------------------------------------------------------------------------------

    def class_body(self, record, class_name, ctor_name, final):
        """The declaration of one record class, with `class_name` as written after `class`."""
        n = len(record.fields)
        out = []
        base = "Wire::Record"
        out.append(f"class {class_name}{' final' if final else ''} : public {base} {{")
        out.append("public:")
        for nested in record.nested:
            out.append(f"    using {nested.short} = {self.qualified(nested)};")
        if record.protocol:
            out.append(f"    static constexpr std::int32_t Tag = {record.protocol.tag};")
        out.append(f"    static constexpr std::int32_t max_field_count = {record.max_field_count()};")
        out.append("")
        out.append(f"    {ctor_name}() = default;")
        out.append("    /// Decodes the record at the start of `bytes`. Throws Wire::DecodeError.")
        out.append(f"    explicit {ctor_name}(std::span<const std::uint8_t> bytes) {{ DecodeAt(bytes); }}")
        members = []
        for f in record.fields:
            lines, member = self.accessors(f)
            out.append("")
            out.extend(lines)
            members.append(member)
        out.append("")
        out.append("    std::size_t encode(Wire::Stream& stream) const override;")
        out.append("    void decode(Wire::Reader& reader) override;")
        out.append("    void VisitFields(Wire::FieldVisitor& visitor) override;")
        out.append(f'    std::string_view TypeName() const override {{ return "{record.name}"; }}')
        out.append("")
        out.append("protected:")
        out.append("    void ClearPresence() override { has_.ClearAll(); }")
        out.append("")
        out.append("private:")
        out.extend(members)
        out.append(f"    Wire::Presence<{n}> has_;")
        out.append("};")
        return out

    def definitions(self, record, scope):
        """The field table of a record, and its encode, decode and VisitFields; `scope` is its class as named
        outside it."""
        fields_name = f"k{record.flat}Fields"
        table = []
        if record.fields:
            table.append(f"constexpr Wire::FieldInfo {fields_name}[] = {{")
            for f in record.fields:
                table.append(f'    {{"{f.name}", {f.tag}, Wire::FieldKind::{f.kind}, {f.factor or 1}}},')
            table.append("};")
            table.append("")
        out = []
        out.append(f"std::size_t {scope}::encode(Wire::Stream& stream) const {{")
        out.append("    Wire::Writer writer(stream, max_field_count);")
        for f in record.fields:
            out.append(f"    if (has_.Test({f.ordinal})) {{")
            out.append(f"        {self.write_call(f)}")
            out.append("    }")
        out.append("    return writer.Close();")
        out.append("}")
        out.append("")
        out.append(f"void {scope}::decode(Wire::Reader& reader) {{")
        if record.fields:
            out.append("    for (int tag = reader.NextTag(); tag >= 0; tag = reader.NextTag()) {")
            out.append("        switch (tag) {")
            for f in record.fields:
                out.append(f"            case {f.tag}: {self.read_call(f)} break;")
            out.append("            default: break;  // a field this client does not know: its bytes are skipped")
            out.append("        }")
            out.append("    }")
        else:
            out.append("    while (reader.NextTag() >= 0) {")
            out.append("    }")
        out.append("}")
        out.append("")
        out.append(f"void {scope}::VisitFields([[maybe_unused]] Wire::FieldVisitor& visitor) {{")
        for f in record.fields:
            out.append(f"    {self.visit_call(f, fields_name)}")
        out.append("}")
        out.append("")
        return table, out

    def referenced(self, records):
        """Records that fields of `records` name, other than those records themselves."""
        found = []
        for record in records:
            for f in record.fields:
                if f.record and f.record not in records and f.record not in found:
                    found.append(f.record)
        return found

    def origin(self, schema=None):
        return (f"// Generated from {schema or self.schema_name} by tools/generate_records.py. Change the schema, "
                "not this file.")

    def banner(self, extended_note, schema):
        lines = [
            self.origin(schema),
            "//",
            "// A field `level` gives level(), set_level() and HasLevel(). Setting a number or boolean makes it present,",
            "// also 0 and false; a text, byte string or list is present once set or handed out by mutable_level(),",
            "// absent again after clear_level(); a record field is present while it is not null. Reading an absent",
            "// field gives what it last held, or 0, false, empty or null. Presence bits go by the field's position in",
            "// the schema, not by its tag.",
            "//",
            "// Records whose names are listed with the schema in the build (EXTENDED) get this class as the base",
            "// Generated::X of a hand-written `class X : public Generated::X` beside it in the source tree, which adds",
            "// members that never travel. Every other record, and every field that holds an X, uses that class. A",
            "// nested record Outer.Type is the class Outer_Type, hand-written in the header of Outer.",
        ]
        if extended_note:
            lines.append("//")
            lines.append(f"// This header holds such a base: include \"{extended_note}\" for the records themselves.")
        return lines

    def write_record(self, record, files):
        header = self.generated_header_of(record)
        extended = self.has_hand_written(record)
        family = [record] + self.descendants(record)
        forward = [r for r in self.referenced(family) if r.top is not record]
        h = ["#pragma once"] + self.banner(self.header_of(record) if extended else None, record.schema) + [""]
        h += ["#include <cstddef>", "#include <cstdint>", "#include <memory>", "#include <span>",
              "#include <string>", "#include <string_view>", "#include <vector>", ""]
        h.append('#include "wire/record.h"')
        if any(f.kind == "RecordMap" for r in family for f in r.fields):
            h.append('#include "wire/record_map.h"')
        h.append("")
        h.append(f"namespace {self.ns} {{")
        h.append("")
        declared = sorted({r.flat for r in forward} |
                          {r.flat for r in family if r is not record or self.is_extended(record)})
        h += [f"class {name};" for name in declared]
        for r in family:
            h.append("")
            if self.is_extended(r):
                h += ["namespace Generated {", ""]
                h += self.class_body(r, r.flat, r.flat, final=False)
                h += ["", "}  // namespace Generated"]
            else:
                h += self.class_body(r, r.flat, r.flat, final=True)
        h.append("")
        h.append(f"}}  // namespace {self.ns}")
        files[header] = "\n".join(h) + "\n"

        c = [self.origin(record.schema)] + [""]
        c.append(f'#include "{header}"')
        c.append("")
        includes = {self.header_of(r.top) for r in self.referenced(family)}
        if extended:
            includes.add(self.header_of(record))
        includes.discard(header)
        c += [f'#include "{path}"' for path in sorted(includes)]
        c += ['#include "wire/field_visitor.h"', '#include "wire/reader.h"', '#include "wire/writer.h"', ""]
        c.append(f"namespace {self.ns} {{")
        c.append("namespace {")
        c.append("")
        body = []
        for r in family:
            table, functions = self.definitions(r, f"Generated::{r.flat}" if self.is_extended(r) else r.flat)
            c += table
            body += functions
        c.append("}  // namespace")
        c.append("")
        c += body
        c.append(f"}}  // namespace {self.ns}")
        files[self.source_of(record)] = "\n".join(c) + "\n"

    def descendants(self, record):
        found = []
        for nested in record.nested:
            found.append(nested)
            found += self.descendants(nested)
        return found

    def write_protocol(self, protocol, files):
        messages = [m for m in (protocol.request, protocol.response) if m]
        header = self.message_header(protocol)
        h = ["#pragma once"] + self.banner(None, protocol.schema) + [""]
        h += ["#include <cstddef>", "#include <cstdint>", "#include <memory>", "#include <span>",
              "#include <string>", "#include <string_view>", "#include <vector>", "", '#include "wire/record.h"', ""]
        h.append(f"namespace {self.ns} {{")
        h.append("")
        forward = sorted({r.flat for r in self.referenced(messages)})
        h += [f"class {name};" for name in forward]
        if forward:
            h.append("")
        response = "a request and a response" if protocol.response else "a request and no response"
        h.append(f"/// The protocol {protocol.name}, tag {protocol.tag}: {response}.")
        h.append(f"class {protocol.name} {{")
        h.append("public:")
        h.append(f"    static constexpr std::int32_t Tag = {protocol.tag};")
        for m in messages:
            h.append(f"    class {m.role};")
        h.append("};")
        for m in messages:
            h.append("")
            h += self.class_body(m, f"{protocol.name}::{m.role}", m.role, final=True)
        h.append("")
        h.append(f"}}  // namespace {self.ns}")
        files[header] = "\n".join(h) + "\n"

        c = [self.origin(protocol.schema)] + ["", f'#include "{header}"', ""]
        c += [f'#include "{self.header_of(r.top)}"' for r in sorted(self.referenced(messages), key=lambda r: r.name)]
        c += ['#include "wire/field_visitor.h"', '#include "wire/reader.h"', '#include "wire/writer.h"', ""]
        c.append(f"namespace {self.ns} {{")
        c.append("namespace {")
        c.append("")
        body = []
        for m in messages:
            table, functions = self.definitions(m, f"{protocol.name}::{m.role}")
            c += table
            body += functions
        c.append("}  // namespace")
        c.append("")
        c += body
        c.append(f"}}  // namespace {self.ns}")
        files[header[:-2] + ".cpp"] = "\n".join(c) + "\n"

    def write_table(self, files):
        protocols = sorted(self.parser.protocols, key=lambda p: p.tag)
        folder = self.protocol_folder
        h = ["#pragma once"] + [self.origin()] + [
            "//",
            "// The table of every protocol: its tag, its name and the types of its messages, in both directions.",
            "// Protocol::X::Tag names a protocol without its messages' headers; X::request::Tag gives the same.",
            "",
            "#include <cstddef>", "#include <cstdint>", "#include <memory>", "#include <span>",
            "#include <string_view>", "#include <typeindex>", "", '#include "wire/record.h"', "",
            f"namespace {self.ns} {{", "",
            "class Protocol {", "public:",
        ]
        for p in protocols:
            h.append(f"    struct {p.name} {{")
            h.append(f"        static constexpr std::int32_t Tag = {p.tag};")
            h.append("    };")
        h += [
            "",
            "    /// Makes a message from the record that starts at `offset`. Throws Wire::DecodeError.",
            "    using Decoder = std::shared_ptr<Wire::Record> (*)(std::span<const std::uint8_t> bytes, std::size_t offset);",
            "    using Maker = std::shared_ptr<Wire::Record> (*)();",
            "",
            "    struct Entry {",
            "        std::int32_t tag;",
            "        std::string_view name;",
            "        std::type_index requestType;",
            "        Maker makeRequest;",
            "        Decoder decodeRequest;",
            "        /// Null, and the response type the request's, where the protocol has no response.",
            "        bool hasResponse;",
            "        std::type_index responseType;",
            "        Maker makeResponse;",
            "        Decoder decodeResponse;",
            "    };",
            "",
            "    static const Protocol& Instance();",
            "",
            "    /// Every protocol, by rising tag.",
            "    std::span<const Entry> Entries() const;",
            "    /// The protocol of a tag, or null.",
            "    const Entry* Find(std::int32_t tag) const;",
            "    const Entry* Find(std::string_view name) const;",
            "    /// The protocol that a request or response type belongs to, or null.",
            "    const Entry* Find(std::type_index messageType) const;",
            "    /// As Find, but a tag, name or type that no protocol has throws std::out_of_range.",
            "    const Entry& At(std::int32_t tag) const;",
            "    const Entry& At(std::string_view name) const;",
            "    const Entry& At(std::type_index messageType) const;",
            "",
            "    template <typename Message>",
            "    static constexpr std::int32_t TagOf() {",
            "        return Message::Tag;",
            "    }",
            "    std::int32_t TagOf(std::type_index messageType) const { return At(messageType).tag; }",
            "",
            "    /// The request under `tag`, decoded from `bytes` at `offset`; throws std::out_of_range for an unknown tag.",
            "    std::shared_ptr<Wire::Record> DecodeRequest(std::int32_t tag, std::span<const std::uint8_t> bytes,",
            "                                                std::size_t offset) const;",
            "    /// The decoder of the response under `tag`, or null where the protocol has none.",
            "    Decoder ResponseDecoder(std::int32_t tag) const;",
            "",
            "private:",
            "    Protocol() = default;",
            "};",
            "",
            f"}}  // namespace {self.ns}",
        ]
        files[f"{folder}/protocol.h"] = "\n".join(h) + "\n"

        c = [self.origin()] + ["", f'#include "{folder}/protocol.h"', "",
                                     "#include <algorithm>", "#include <array>", "#include <stdexcept>",
                                     "#include <string>", ""]
        c += [f'#include "{self.message_header(p)}"' for p in sorted(protocols, key=lambda p: p.name)]
        c += ["", f"namespace {self.ns} {{", "namespace {", "",
              "template <typename Message>",
              "std::shared_ptr<Wire::Record> Make() {",
              "    return std::make_shared<Message>();",
              "}",
              "",
              "template <typename Message>",
              "std::shared_ptr<Wire::Record> Decode(std::span<const std::uint8_t> bytes, std::size_t offset) {",
              "    auto message = std::make_shared<Message>();",
              "    message->DecodeAt(bytes, offset);",
              "    return message;",
              "}",
              "",
              f"// Made on first use, so that a lookup from any thread or any static initialiser finds it whole.",
              f"const std::array<Protocol::Entry, {len(protocols)}>& Table() {{",
              f"    static const std::array<Protocol::Entry, {len(protocols)}> entries{{{{"]
        for p in protocols:
            req = f"{p.name}::request"
            res = f"{p.name}::response" if p.response else None
            if res:
                response = f"true, typeid({res}), &Make<{res}>, &Decode<{res}>"
            else:
                response = f"false, typeid({req}), nullptr, nullptr"
            c.append(f'        {{{p.tag}, "{p.name}", typeid({req}), &Make<{req}>, &Decode<{req}>, {response}}},')
        c += ["    }};", "    return entries;", "}", "", "}  // namespace", "",
              "const Protocol& Protocol::Instance() {",
              "    static const Protocol instance;",
              "    return instance;",
              "}",
              "",
              "std::span<const Protocol::Entry> Protocol::Entries() const { return Table(); }",
              "",
              "const Protocol::Entry* Protocol::Find(std::int32_t tag) const {",
              "    const auto& entries = Table();",
              "    const auto at = std::lower_bound(entries.begin(), entries.end(), tag,",
              "                                     [](const Entry& entry, std::int32_t wanted) { return entry.tag < wanted; });",
              "    return at != entries.end() && at->tag == tag ? &*at : nullptr;",
              "}",
              "",
              "const Protocol::Entry* Protocol::Find(std::string_view name) const {",
              "    for (const Entry& entry : Table()) {",
              "        if (entry.name == name) {",
              "            return &entry;",
              "        }",
              "    }",
              "    return nullptr;",
              "}",
              "",
              "const Protocol::Entry* Protocol::Find(std::type_index messageType) const {",
              "    for (const Entry& entry : Table()) {",
              "        if (entry.requestType == messageType || (entry.hasResponse && entry.responseType == messageType)) {",
              "            return &entry;",
              "        }",
              "    }",
              "    return nullptr;",
              "}",
              "",
              "const Protocol::Entry& Protocol::At(std::int32_t tag) const {",
              "    if (const Entry* entry = Find(tag)) {",
              "        return *entry;",
              "    }",
              '    throw std::out_of_range("no protocol has the tag " + std::to_string(tag));',
              "}",
              "",
              "const Protocol::Entry& Protocol::At(std::string_view name) const {",
              "    if (const Entry* entry = Find(name)) {",
              "        return *entry;",
              "    }",
              '    throw std::out_of_range("no protocol is named " + std::string(name));',
              "}",
              "",
              "const Protocol::Entry& Protocol::At(std::type_index messageType) const {",
              "    if (const Entry* entry = Find(messageType)) {",
              "        return *entry;",
              "    }",
              '    throw std::out_of_range(std::string("no protocol has the message type ") + messageType.name());',
              "}",
              "",
              "std::shared_ptr<Wire::Record> Protocol::DecodeRequest(std::int32_t tag, std::span<const std::uint8_t> bytes,",
              "                                                      std::size_t offset) const {",
              "    return At(tag).decodeRequest(bytes, offset);",
              "}",
              "",
              "Protocol::Decoder Protocol::ResponseDecoder(std::int32_t tag) const { return At(tag).decodeResponse; }",
              "",
              f"}}  // namespace {self.ns}"]
        files[f"{folder}/protocol.cpp"] = "\n".join(c) + "\n"

    def generate(self, part):
        files = {}
        if part == "records":
            for record in self.parser.records:
                if record.parent is None:
                    self.write_record(record, files)
        else:
            for protocol in self.parser.protocols:
                self.write_protocol(protocol, files)
            self.write_table(files)
        return files


def remove_stale(args, files):
    """Deletes what an earlier run wrote and this one did not. A header left behind would shadow the hand-written
    one that took its name, and the build would never see that the sources including it must be compiled again."""
    if args.part == "records":
        folders = [args.out / args.folder, args.out / args.folder / "generated"]
    else:
        folders = [args.out / args.protocol_folder, args.out / args.protocol_folder / "messages"]
    wanted = {(args.out / name).resolve() for name in files}
    for folder in folders:
        for path in folder.glob("*"):
            if path.suffix in (".h", ".cpp") and path.is_file() and path.resolve() not in wanted:
                path.unlink()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("schemas", type=Path, nargs="+", help="the schema's files")
    parser.add_argument("--out", type=Path, required=True, help="the folder that the include paths start from")
    parser.add_argument("--part", choices=("records", "protocols"), required=True)
    parser.add_argument("--namespace", default="Vorn")
    parser.add_argument("--folder", default="records", help="include folder of the records")
    parser.add_argument("--protocol-folder", default="protocol", help="include folder of the messages and table")
    parser.add_argument("--extended", nargs="*", default=[],
                        help="records that have hand-written members; Outer.Type for a nested one")
    parser.add_argument("--schema-name", nargs="+", default=[],
                        help="how the files name each schema file, in order; their file names by default")
    parser.add_argument("--list", action="store_true", help="print the files that would be written; write none")
    parser.add_argument("--stamp", type=Path, help="a file to touch when done")
    args = parser.parse_args()
    if args.schema_name and len(args.schema_name) != len(args.schemas):
        sys.exit("--schema-name needs one name for each schema file")
    args.schema_name = args.schema_name or [path.name for path in args.schemas]

    schema = Parser("")
    for path, name in zip(args.schemas, args.schema_name):
        try:
            part = Parser(path.read_text(encoding="utf-8"), name).parse()
        except (SchemaError, OSError) as error:
            sys.exit(f"{path}: {error}")
        schema.records += part.records
        schema.protocols += part.protocols
    try:
        resolve(schema)
        files = Generator(args, schema).generate(args.part)
    except SchemaError as error:
        sys.exit(str(error))

    for name in sorted(files):
        path = args.out / name
        if args.list:
            print(path.as_posix())
            continue
        path.parent.mkdir(parents=True, exist_ok=True)
        if not path.exists() or path.read_text(encoding="utf-8") != files[name]:
            path.write_text(files[name], encoding="utf-8")
    # Also when listing: the build lists at configure time, before it looks at what is out of date.
    remove_stale(args, files)
    if args.stamp and not args.list:
        args.stamp.parent.mkdir(parents=True, exist_ok=True)
        args.stamp.write_text("")


if __name__ == "__main__":
    main()
