"""The generator refuses schemas that would make wrong or uncompilable records, and names the line."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

GENERATOR = Path(__file__).resolve().parents[2] / "tools" / "generate_records.py"


def generate(schema, *options):
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "test.sproto"
        path.write_text(schema)
        return subprocess.run([sys.executable, GENERATOR, path, "--out", Path(folder) / "out", "--list", *options],
                              capture_output=True, text=True)


class Refusals(unittest.TestCase):
    CASES = [
        ("tags that do not rise", ".A {\n a 1 : integer\n b 1 : integer\n}", "line 3"),
        ("a tag too large for a slot", ".A {\n a 40000 : integer\n}", "line 2"),
        ("an unknown type", ".A {\n a 0 : B\n}", "no record B"),
        ("a map keyed by a text", ".A {\n k 0 : string\n}\n.B {\n m 0 : *A(k)\n}", "no integer field k"),
        ("a list of booleans", ".A {\n a 0 : *boolean\n}", "lists hold"),
        ("a field named as a C++ keyword", ".A {\n class 0 : integer\n}", "C++ member"),
        ("a name used twice", ".A {\n a 0 : integer\n a 1 : string\n}", "used twice"),
        ("two protocols on one tag", "P 1 {\n}\nQ 1 {\n}", "reuses tag 1"),
        ("a stray character", ".A {\n a 0 : integer;\n}", "line 2"),
        ("an unclosed record", ".A {\n a 0 : integer\n", "ends"),
    ]

    def test_each_bad_schema_is_refused_with_its_reason(self):
        for what, schema, reason in self.CASES:
            with self.subTest(what):
                result = generate(schema, "--part", "records")
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(reason, result.stderr)

    def test_hand_written_members_need_a_record_of_that_name(self):
        result = generate(".A {\n a 0 : integer\n}", "--part", "records", "--extended", "B")
        self.assertIn("B", result.stderr)
        self.assertNotEqual(result.returncode, 0)


class Files(unittest.TestCase):
    def test_a_record_with_hand_written_members_moves_its_generated_class_aside(self):
        result = generate(".A {\n a 0 : integer\n .In {\n b 0 : A\n }\n}\n.B {\n c 0 : A.In\n}",
                          "--part", "records", "--extended", "A")
        names = {line.split("/records/", 1)[1] for line in result.stdout.split()}
        self.assertEqual(names, {"b.h", "b.cpp", "generated/a.h", "generated/a.cpp"})

    def test_a_nested_record_with_hand_written_members_moves_its_outer_records_files_aside(self):
        schema = ".A {\n a 0 : integer\n .In {\n b 0 : A\n }\n}\n.B {\n c 0 : A.In\n}"
        result = generate(schema, "--part", "records", "--extended", "A.In")
        names = {line.split("/records/", 1)[1] for line in result.stdout.split()}
        self.assertEqual(names, {"b.h", "b.cpp", "generated/a.h", "generated/a.cpp"})
        self.assertNotEqual(generate(schema, "--part", "records", "--extended", "A.Out").returncode, 0)


class SeveralFiles(unittest.TestCase):
    def run_on(self, schemas, *options):
        with tempfile.TemporaryDirectory() as folder:
            paths = []
            for index, text in enumerate(schemas):
                paths.append(Path(folder) / f"s{index}.sproto")
                paths[-1].write_text(text)
            out = Path(folder) / "out"
            result = subprocess.run([sys.executable, GENERATOR, *paths, "--out", out, "--part", "records", *options],
                                    capture_output=True, text=True)
            written = {path.name: path.read_text() for path in (out / "records").glob("*")} if out.exists() else {}
            return result, written

    def test_a_record_of_one_file_holds_a_record_of_another_and_names_its_own_file(self):
        result, written = self.run_on([".A {\n a 0 : integer\n}", ".B {\n b 0 : *A\n}"],
                                      "--schema-name", "first", "second")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("Generated from first ", written["a.h"])
        self.assertIn("Generated from second ", written["b.h"])
        self.assertIn('#include "records/a.h"', written["b.cpp"])

    def test_faults_name_the_file_they_are_in(self):
        cases = [
            ("an unknown type", [".A {\n a 0 : integer\n}", ".B {\n b 0 : C\n}"], "s1.sproto line 2"),
            ("a record in both", [".A {\n a 0 : integer\n}", "\n.A {\n b 0 : integer\n}"], "s1.sproto line 2"),
            ("a stray character", [".A {\n a 0 : integer\n}", ".B {\n b 0 : A;\n}"], "s1.sproto: line 2"),
        ]
        for what, schemas, reason in cases:
            with self.subTest(what):
                result, _ = self.run_on(schemas)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(reason, result.stderr)


if __name__ == "__main__":
    unittest.main()
