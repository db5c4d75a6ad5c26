#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every document that --json prints is valid under the JSON Schema that the
package installs: each tab's, with and without its working, an error, a
message in place of figures, no figures at all, and a schedule's rows as JSON
Lines. The validator is python3-jsonschema or ajv (draft 2020-12, strict),
which scripts/setup.sh installs in tests/cli/ajv; without it that run is
skipped (status 77).

Usage: json_schema_test.py PROGRAM SCHEMA [jsonschema|ajv]
"""
import json
import os
import subprocess
import sys
import unittest

PROGRAM, SCHEMA = sys.argv[1], sys.argv[2]
VALIDATOR = sys.argv[3] if len(sys.argv) > 3 else "jsonschema"
AJV = os.path.join(os.path.dirname(os.path.abspath(__file__)), "ajv")
SKIPPED = 77

# A schedule of rows that end every way a row can: figures, a message, an
# error the calculator reports, an item no list has, a row of the wrong width.
SCHEDULE = (
    "id,length,power,laying\n"
    "figures,100,1000,0\n"
    "no-result,1000,20000,0\n"
    "error,abc,1000,0\n"
    "usage,100,1000,99\n"
    "short,100\n"
)


def run(args, stdin=""):
    return subprocess.run([PROGRAM, *args], input=stdin, capture_output=True, text=True,
                          check=False)


def subcommands():
    words = run(["--complete"]).stdout.split("\n")
    return [word for word in words if word and not word.startswith("-")]


def python_validator():
    import jsonschema  # pylint: disable=import-outside-toplevel
    with open(SCHEMA, encoding="utf-8") as file:
        schema = json.load(file)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)

    def validate(text):
        for line in text.splitlines():
            validator.validate(json.loads(line))
    return validate


def ajv_validator():
    def validate(text):
        checked = subprocess.run(["node", os.path.join(AJV, "validate.js"), SCHEMA], input=text,
                                 capture_output=True, text=True, check=False)
        if checked.returncode != 0:
            raise AssertionError("ajv: " + checked.stdout + checked.stderr)
    return validate


class Documents(unittest.TestCase):
    validate = None

    def documents(self, args, status, stdin=""):
        ran = run(args, stdin)
        self.assertEqual(ran.returncode, status, ran.stderr)
        lines = ran.stdout.splitlines()
        self.assertTrue(lines, "nothing printed")
        documents = [json.loads(line) for line in lines]
        Documents.validate(ran.stdout)
        return documents

    def test_every_tab_with_and_without_its_working(self):
        tabs = subcommands()
        self.assertIn("select", tabs)
        for tab in tabs:
            for extra in ([], ["--explain"]):
                with self.subTest(tab=tab, extra=extra):
                    [document] = self.documents([tab, "--json", *extra], 0)
                    self.assertEqual(document["status"], "ok")
                    self.assertNotIn(None, document["results"].values())

    def test_error_has_no_results(self):
        [document] = self.documents(["select", "--power", "abc", "--json", "--explain"], 1)
        self.assertEqual(document["status"], "error")
        self.assertEqual(set(document["results"].values()), {None})

    def test_message_in_place_of_figures(self):
        for args in (["ac", "--power", "7000"], ["dc", "--power", "100"],
                     ["select", "--length", "10000"]):
            for extra in ([], ["--explain"]):
                with self.subTest(args=args, extra=extra):
                    [document] = self.documents([*args, "--json", *extra], 3)
                    self.assertEqual(document["status"], "no-result")
                    self.assertIsNotNone(document["message"])

    def test_no_figures_without_a_message(self):
        [document] = self.documents(["dc", "--length", "", "--json", "--explain"], 3)
        self.assertIsNone(document["message"])
        self.assertIsNone(document["results"]["lossVolts"])

    def test_schedule_as_json_lines(self):
        documents = self.documents(["select", "--csv", "-", "--json"], 2, SCHEDULE)
        self.assertEqual([(d["line"], d["id"], d["status"]) for d in documents],
                         [(2, "figures", "ok"), (3, "no-result", "no-result"),
                          (4, "error", "error"), (5, "usage", "usage-error"),
                          (6, "short", "usage-error")])

    def test_usage_errors_answer_in_json(self):
        for args, stdin in ((["select", "--material", "xyz", "--json"], ""),
                            (["dc", "--json", "--report", "x.pdf"], ""),
                            (["ac", "--json", "--phases"], ""),
                            (["select", "--csv", "/nonexistent/lines.csv", "--json"], ""),
                            (["select", "--csv", "-", "--json"], "lenght\n1\n")):
            with self.subTest(args=args):
                [document] = self.documents(args, 2, stdin)
                self.assertEqual(document["status"], "usage-error")
                self.assertEqual(document["tab"], args[0])
                self.assertEqual(len(document["errors"]), 1)


if __name__ == "__main__":
    if VALIDATOR == "ajv":
        if not os.path.isfile(os.path.join(AJV, "node_modules", "ajv", "package.json")):
            print("ajv is not installed in tests/cli/ajv; scripts/setup.sh installs it")
            sys.exit(SKIPPED)
        Documents.validate = staticmethod(ajv_validator())
    else:
        Documents.validate = staticmethod(python_validator())
    unittest.main(argv=sys.argv[:1])
