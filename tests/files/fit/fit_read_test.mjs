// Exports measurement files with the real kelvra-cli and decodes the FIT files with Garmin's FIT SDK
// for JavaScript, checking them against the CSV read here independently.
//
// usage: node fit_read_test.mjs KELVRA_CLI   (run with TZ=Europe/Berlin: local start times become UTC)

import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

import { Decoder, Stream } from "@garmin/fitsdk";

const HERE = path.dirname(fileURLToPath(import.meta.url));
const CLI = process.argv[2];

// What a measurement file holds: per row and channel the block's StO2, OXHb, DXHb, TOHb, or null
// where the block is empty or marks a measurement error.
function readCsv(file) {
  const lines = fs.readFileSync(file, "latin1").split("\r\n").filter((line) => line !== "");
  const header = lines[0].split(",");
  const interval = Number(header[3]);
  const channels = header.length === 19 ? 2 : 1;
  const [date, time] = lines[1].slice("START ".length).split(",")[0].trim().split(" ");
  const [y, mo, d] = date.split("/").map(Number);
  const [h, mi, s] = time.split(":").map(Number);
  const start = new Date(y, mo - 1, d, h, mi, s);  // the machine's local time, as kelvra-cli reads it
  const rows = lines.slice(5).map((line) => {
    const fields = line.split(",");
    return [0, 1].slice(0, channels).map((c) => {
      const block = fields.slice(2 + 13 * c, 15 + 13 * c);
      if (block.length === 0 || block[0] === "" || block[2] === "E") return null;
      return { oxhb: Number(block[3]), dxhb: Number(block[4]), tohb: Number(block[5]), sto2: Number(block[6]) };
    });
  });
  return { interval, channels, start, rows };
}

function summary(values) {
  if (values.length === 0) return null;
  return {
    mean: values.reduce((a, b) => a + b, 0) / values.length,
    min: Math.min(...values),
    max: Math.max(...values),
  };
}

function exportFit(csv, args) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "fit-read-"));
  const out = path.join(folder, "out.fit");
  execFileSync(CLI, ["export", path.join(HERE, csv), out, ...args], { stdio: ["ignore", "inherit", "inherit"] });
  const bytes = fs.readFileSync(out);
  fs.rmSync(folder, { recursive: true });
  return bytes;
}

function decode(bytes) {
  const decoder = new Decoder(Stream.fromByteArray(bytes));
  assert.ok(decoder.isFIT(), "a FIT file");
  assert.ok(decoder.checkIntegrity(), "header and file CRCs");
  const { messages, errors } = decoder.read();
  assert.deepEqual(errors, []);
  return messages;
}

// One FIT value of 0.1 % equals the value meant within half its step.
function assertTenths(actual, expected, what) {
  const value = Array.isArray(actual) ? actual[0] : actual;
  assert.ok(Math.abs(value - expected) <= 0.05 + 1e-9, `${what}: ${value} for ${expected}`);
}

function assertFloat(actual, expected, what) {
  assert.ok(Math.abs(actual - expected) <= 1e-6 * Math.max(1, Math.abs(expected)), `${what}: ${actual} for ${expected}`);
}

function check(csvName, { channel = 1, utcStart, messages: expectedCount }) {
  const csv = readCsv(path.join(HERE, csvName));
  assert.equal(csv.start.toISOString(), utcStart, "fixture start");
  const m = decode(exportFit(csvName, channel === 1 ? [] : ["--channel", String(channel)]));
  const ch = channel - 1;
  const other = csv.channels === 2 ? 1 - ch : -1;

  const [fileId] = m.fileIdMesgs;
  assert.equal(fileId.type, "activity");
  assert.equal(fileId.manufacturer, "development");
  assert.equal(fileId.timeCreated.toISOString(), utcStart);

  // The developer fields, with their names and units.
  const names = new Map(m.fieldDescriptionMesgs.map((f) => [f.key, `${f.fieldName} [${f.units}]`]));
  const expectedNames = [`CH${channel} OXHb [mM]`, `CH${channel} DXHb [mM]`, `CH${channel} TOHb [mM]`];
  if (other >= 0) expectedNames.push(`CH${other + 1} StO2 [%]`);
  assert.deepEqual([...names.values()], expectedNames);
  const keyOf = (name) => [...names].find(([, n]) => n.startsWith(name))[0];

  const rowsPerRecord = Math.max(1, 1000 / csv.interval);
  const secondsPerRecord = Math.max(1, csv.interval / 1000);
  assert.equal(m.recordMesgs.length, expectedCount);
  assert.equal(m.recordMesgs.length, Math.ceil(csv.rows.length / rowsPerRecord));
  const all = [];
  m.recordMesgs.forEach((record, k) => {
    const what = `record ${k}`;
    assert.equal(record.timestamp.getTime(), csv.start.getTime() + k * secondsPerRecord * 1000, what);
    assert.equal(record.totalHemoglobinConc, undefined, "no haemoglobin in g/dL");
    const rows = csv.rows.slice(k * rowsPerRecord, (k + 1) * rowsPerRecord);
    const mine = rows.map((r) => r[ch]).filter((b) => b !== null);
    all.push(...mine.map((b) => b.sto2));
    const sto2 = summary(mine.map((b) => b.sto2));
    if (sto2 === null) {
      assert.equal(record.saturatedHemoglobinPercent, undefined, what);
    } else {
      assertTenths(record.saturatedHemoglobinPercent, sto2.mean, what);
      assertTenths(record.saturatedHemoglobinPercentMin, sto2.min, what);
      assertTenths(record.saturatedHemoglobinPercentMax, sto2.max, what);
      for (const q of ["OXHb", "DXHb", "TOHb"])
        assertFloat(record.developerFields[keyOf(`CH${channel} ${q}`)], summary(mine.map((b) => b[q.toLowerCase()])).mean,
                    `${what} ${q}`);
    }
    if (other >= 0) {
      const theirs = summary(rows.map((r) => r[other]).filter((b) => b !== null).map((b) => b.sto2));
      const value = record.developerFields?.[keyOf(`CH${other + 1} StO2`)];
      if (theirs === null) assert.equal(value, undefined, what);
      else assertFloat(value, theirs.mean, `${what} other StO2`);
    }
  });

  const total = summary(all);
  const elapsed = csv.rows.length * csv.interval / 1000;
  const end = new Date(csv.start.getTime() + Math.ceil(elapsed) * 1000);
  for (const lapOrSession of [m.lapMesgs, m.sessionMesgs]) {
    assert.equal(lapOrSession.length, 1);
    const [x] = lapOrSession;
    assert.equal(x.startTime.toISOString(), utcStart);
    assert.equal(x.timestamp.getTime(), end.getTime());
    assert.equal(x.totalElapsedTime, elapsed);
    assertTenths(x.avgSaturatedHemoglobinPercent, total.mean, "average");
    assertTenths(x.minSaturatedHemoglobinPercent, total.min, "minimum");
    assertTenths(x.maxSaturatedHemoglobinPercent, total.max, "maximum");
  }
  assert.equal(m.sessionMesgs[0].numLaps, 1);
  assert.deepEqual(m.eventMesgs.map((e) => [e.event, e.eventType]), [["timer", "start"], ["timer", "stopAll"]]);
  const [activity] = m.activityMesgs;
  assert.equal(activity.numSessions, 1);
  assert.equal(activity.timestamp.getTime(), end.getTime());
  return { m, end };
}

test("two sensors at 10 Hz: a record a second, the second sensor's StO2 beside", () => {
  check("../snirf/two_channels_events.csv", { utcStart: "2026-07-01T07:30:00.000Z", messages: 2 });
});

test("--channel 2 makes the second sensor the activity's", () => {
  check("../snirf/two_channels_events.csv", { channel: 2, utcStart: "2026-07-01T07:30:00.000Z", messages: 2 });
});

test("a second sensor that stops early leaves its field empty", () => {
  check("../snirf/second_channel_stops.csv", { utcStart: "2026-12-31T22:59:59.000Z", messages: 1 });
});

test("0.2 Hz: a record a sample, across the change to summer time", () => {
  const { m, end } = check("slow_rate.csv", { utcStart: "2026-03-29T00:59:50.000Z", messages: 5 });
  // The local timestamp is UTC plus the offset in force at the end: summer time by then.
  const local = m.activityMesgs[0].localTimestamp;
  const seconds = local instanceof Date ? local.getTime() / 1000 : local + Date.UTC(1989, 11, 31) / 1000;
  assert.equal(seconds - end.getTime() / 1000, 7200);
});
