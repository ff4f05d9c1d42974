"""Exports the measurement files beside this script with the real kelvra-cli and reads the results
with MNE-Python's SNIRF reader, checking them against the CSV read here independently.

usage: /usr/bin/python3 mne_read_test.py KELVRA_CLI
"""

import csv
import datetime
import math
import os
import subprocess
import sys
import tempfile
import unittest
import zoneinfo

import h5py
import mne
import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
CLI = None  # set from the command line
ZONE = "Europe/Berlin"  # the export must convert local start times to UTC, in summer and winter


class CsvRecord:
    """What a measurement file holds, read with the csv module."""

    def __init__(self, path):
        with open(path, newline="") as f:
            lines = list(csv.reader(f))
        header = lines[0]
        self.interval = int(header[3]) / 1000.0
        self.sensor_columns = "RANGE" in header
        self.channels = 2 if len(header) == 19 else 1
        start = lines[1][0][len("START "):].strip()
        self.start_local = datetime.datetime.strptime(start, "%Y/%m/%d %H:%M:%S")
        self.start_utc = self.start_local.replace(tzinfo=zoneinfo.ZoneInfo(ZONE)).astimezone(datetime.timezone.utc)
        rows = lines[5:]
        self.rows = len(rows)
        nan = float("nan")
        # Per channel: OXHb, DXHb, TOHb in M and StO2 in %; NaN where the block is empty.
        self.values = np.full((self.channels, 4, self.rows), nan)
        # Per channel: AccX, AccY, AccZ in g and GyrX, GyrY, GyrZ in deg/s; NaN where the block is empty.
        self.motion = np.full((self.channels, 6, self.rows), nan)
        # The marks as kelvra-cli reads them: (row, order at the row, channel, source) from the EVENT
        # column, the operator's before the sensors' at a row.
        marks = []
        for r, row in enumerate(rows):
            for c in range(self.channels):
                if not self.sensor_columns:
                    self.values[c, 2:, r] = [float(row[5]) / 1000, float(row[6])]
                    continue
                block = row[2 + 13 * c: 15 + 13 * c]
                if not block or block[0] == "":
                    continue
                self.values[c, :, r] = [float(v) / 1000 for v in block[3:6]] + [float(block[6])]
                self.motion[c, :, r] = [float(v) for v in block[7:13]]
                if block[1] == "S1":
                    marks.append((r, 0, 0, "operator"))
                elif block[1] == "S2":
                    marks.append((r, c + 1, c + 1, "sensor"))
        if not self.sensor_columns:
            self.values[:, :2, :] = nan  # the older layout has no OXHb and DXHb
        self.events = marked_events(sorted(marks), self.interval, path[:-len(".csv")] + ".events.tsv")


def marked_events(marks, interval, sidecar):
    """(onset, duration, label) of each mark: "Mark N" by its place, unless the marks' sidecar (the
    BIDS events layout) names it at its onset, source and, for a sensor's mark, channel."""
    named = {}
    if os.path.exists(sidecar):
        with open(sidecar, newline="", encoding="utf-8") as f:
            for line in csv.DictReader(f, delimiter="\t"):
                channel = int(line["channel"]) if line["source"] == "sensor" else 0
                key = (round(float(line["onset"]) / interval), channel, line["source"])
                named[key] = (float(line["duration"]), line["trial_type"])
    events = []
    for n, (row, _, channel, source) in enumerate(marks, start=1):
        duration, label = named.get((row, channel, source), (0.0, "Mark %d" % n))
        events.append((row * interval, duration, label))
    return events


def export(name, folder, extension=".snirf"):
    out = os.path.join(folder, os.path.basename(name).replace(".csv", extension))
    env = dict(os.environ, TZ=ZONE)
    done = subprocess.run([CLI, "export", os.path.join(HERE, name), out], env=env, capture_output=True, text=True)
    if done.returncode != 0:
        raise AssertionError("kelvra-cli export %s: exit %d: %s" % (name, done.returncode, done.stderr))
    return out


class MneReadsTheExport(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def check(self, name, expected_channels, expected_rows):
        record = CsvRecord(os.path.join(HERE, name))
        self.assertEqual((record.channels, record.rows), (expected_channels, expected_rows), "fixture")
        path = export(name, self.folder.name)
        raw = mne.io.read_raw_snirf(path, preload=True, verbose="error")

        names = []
        for c in range(1, record.channels + 1):
            names += ["S%d_D%d hbo" % (c, c), "S%d_D%d hbr" % (c, c)]
        self.assertEqual(raw.ch_names, names)
        self.assertEqual(raw.get_channel_types(), ["hbo", "hbr"] * record.channels)
        self.assertAlmostEqual(raw.info["sfreq"], 1 / record.interval, places=6)
        self.assertEqual(raw.n_times, record.rows)
        np.testing.assert_allclose(raw.times, np.arange(record.rows) * record.interval, atol=1e-9)
        haemoglobin = record.values[:, :2, :].reshape(2 * record.channels, record.rows)
        np.testing.assert_allclose(raw.get_data(), haemoglobin, rtol=1e-6, atol=1e-12, equal_nan=True)
        self.assertEqual(raw.info["meas_date"], record.start_utc)

        # MNE takes each stim group's name as the description of its rows (and gives every one a
        # duration of 1 s); the durations are the groups' second column.
        expected = sorted((round(o, 6), label) for o, _, label in record.events)
        found = sorted(zip(raw.annotations.onset.round(6), raw.annotations.description))
        self.assertEqual(expected, found)
        with h5py.File(path, "r") as f:
            stims = [f["nirs"][k] for k in f["nirs"] if k.startswith("stim")]
            self.assertEqual(len(stims), len({label for _, _, label in record.events}), "one group a label")
            durations = sorted((round(row[0], 6), row[1], g["name"][()].decode()) for g in stims for row in g["data"][()])
        self.assertEqual(sorted((round(o, 6), d, label) for o, d, label in record.events), durations)

        # MNE reads only data1; TOHb and StO2 are in data2 for the readers that take them.
        with h5py.File(path, "r") as f:
            labels = [f["nirs/data2/measurementList%d/dataTypeLabel" % k][()].decode() for k in (1, 2)]
            self.assertEqual(labels, ["HbT", "StO2"])
            total_and_saturation = record.values[:, 2:, :].reshape(2 * record.channels, record.rows)
            np.testing.assert_allclose(f["nirs/data2/dataTimeSeries"][()].T, total_and_saturation, rtol=1e-6,
                                       atol=1e-12, equal_nan=True)
            self.assertEqual(len([k for k in f["nirs"] if k.startswith("aux")]),
                             6 * record.channels if record.sensor_columns else 0)
        return raw

    def test_two_channels_with_sensor_columns_and_events(self):
        raw = self.check("two_channels_events.csv", 2, 12)
        self.assertTrue(math.isnan(raw.get_data()[2, 4]), "the missing CH2 sample of row 4")
        self.assertEqual(raw.info["meas_date"].isoformat(), "2026-07-01T07:30:00+00:00")

    def test_one_channel_without_sensor_columns(self):
        raw = self.check("one_channel_old_layout.csv", 1, 8)
        self.assertEqual(raw.info["meas_date"].isoformat(), "2026-01-15T13:00:00+00:00")

    def test_two_channels_whose_second_stops_early(self):
        raw = self.check("second_channel_stops.csv", 2, 20)
        data = raw.get_data()
        self.assertFalse(np.isnan(data[:, :12]).any())
        self.assertTrue(np.isnan(data[2:, 12:]).all())
        self.assertFalse(np.isnan(data[:2, 12:]).any())
        # The start crosses the year in local time, not yet in UTC.
        self.assertEqual(raw.info["meas_date"].isoformat(), "2026-12-31T22:59:59+00:00")


if __name__ == "__main__":
    CLI = sys.argv.pop(1)
    unittest.main()
