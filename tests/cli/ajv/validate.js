// SPDX-License-Identifier: GPL-3.0-or-later
// Validates JSON documents, one a line on standard input, against the JSON
// Schema named by the argument, with ajv in strict mode (draft 2020-12):
// strict also refuses a schema with an unknown keyword or a loose type.
// Prints each invalid document's line and errors; exits 1 if any.
"use strict";
const fs = require("fs");
const Ajv2020 = require("ajv/dist/2020");

const schema = JSON.parse(fs.readFileSync(process.argv[2], "utf8"));
const validate = new Ajv2020({ strict: true, allErrors: true }).compile(schema);
const lines = fs.readFileSync(0, "utf8").split("\n").filter((line) => line !== "");
let invalid = 0;
lines.forEach((line, index) => {
  if (!validate(JSON.parse(line))) {
    invalid += 1;
    console.log(`document ${index + 1}: ${JSON.stringify(validate.errors)}`);
  }
});
if (lines.length === 0) {
  console.log("no documents");
  process.exit(1);
}
process.exit(invalid === 0 ? 0 : 1);
