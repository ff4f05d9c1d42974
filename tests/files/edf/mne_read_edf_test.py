"""Exports measurement files with the real kelvra-cli as EDF+ and reads the results with MNE-Python's
EDF reader, checking them against the CSV read independently by the SNIRF test's reader.

usage: /usr/bin/python3 mne_read_edf_test.py KELVRA_CLI
"""

import datetime
import math
import os
import sys
import tempfile
import unittest

import mne
import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "snirf"))
import mne_read_test  # noqa: E402  the CSV reader and the export through kelvra-cli
from mne_read_test import CsvRecord  # noqa: E402

FIXTURES = os.path.join(HERE, "..", "snirf")
QUANTITIES = ["StO2", "OXHb", "DXHb", "TOHb", "AccX", "AccY", "AccZ", "GyrX", "GyrY", "GyrZ"]
# The measurement file's printed precision: one step of the EDF+ signal is at most this.
PRECISION = {"StO2": 0.01, "OXHb": 1e-4, "DXHb": 1e-4, "TOHb": 1e-4, "AccX": 1e-3, "AccY": 1e-3,
             "AccZ": 1e-3, "GyrX": 0.1, "GyrY": 0.1, "GyrZ": 0.1}


def csv_values(record, c):
    """The CSV's values of channel c by quantity name, in the EDF+ export's units (mM, %, g, deg/s)."""
    oxhb, dxhb, tohb, sto2 = record.values[c] * np.array([[1000], [1000], [1000], [1]])
    values = {"StO2": sto2, "OXHb": oxhb, "DXHb": dxhb, "TOHb": tohb}
    values.update(zip(QUANTITIES[4:], record.motion[c]))
    return values


def missing_runs(present, interval, channel):
    """(onset, duration, text) of each run of rows where `present` is False."""
    runs, r = [], 0
    while r < len(present):
        if present[r]:
            r += 1
            continue
        first = r
        while r < len(present) and not present[r]:
            r += 1
        runs.append((round(first * interval, 6), round((r - first) * interval, 6), "CH%d samples missing" % channel))
    return runs


class MneReadsTheEdfExport(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def check(self, name, expected_rows, rows_per_record):
        record = CsvRecord(os.path.join(FIXTURES, name))
        self.assertEqual(record.rows, expected_rows, "fixture")
        path = mne_read_test.export(name, self.folder.name, ".edf")
        raw = mne.io.read_raw_edf(path, preload=True, verbose="error")

        quantities = QUANTITIES if record.sensor_columns else ["StO2", "TOHb"]
        names = ["CH%d %s" % (c + 1, q) for c in range(record.channels) for q in quantities]
        self.assertEqual(raw.ch_names, names)
        self.assertAlmostEqual(raw.info["sfreq"], 1 / record.interval, places=6)
        # Whole data records: the last is filled up with missing samples.
        padded = math.ceil(record.rows / rows_per_record) * rows_per_record
        self.assertEqual(raw.n_times, padded)
        # EDF keeps the local start of the recording, which MNE takes as it is.
        self.assertEqual(raw.info["meas_date"], record.start_local.replace(tzinfo=datetime.timezone.utc))

        data = raw.get_data()
        expected_annotations = [(round(o, 6), d, label) for o, d, label in record.events]
        for c in range(record.channels):
            values = csv_values(record, c)
            present = np.concatenate([~np.isnan(values["StO2"]), np.zeros(padded - record.rows, bool)])
            expected_annotations += missing_runs(present, record.interval, c + 1)
            for q in quantities:
                with self.subTest(channel=c + 1, quantity=q):
                    signal = data[names.index("CH%d %s" % (c + 1, q))]
                    np.testing.assert_allclose(signal[present], values[q][present[:record.rows]], rtol=0,
                                               atol=PRECISION[q])
                    # A missing sample is the signal's digital minimum: below every value.
                    if not present.all():
                        self.assertEqual(len(set(signal[~present])), 1)
                        self.assertLess(signal[~present][0], signal[present].min())
        found = sorted((round(a["onset"], 6), round(a["duration"], 6), a["description"]) for a in raw.annotations)
        self.assertEqual(found, sorted(expected_annotations))
        return raw

    def test_two_channels_with_sensor_columns_events_and_a_lost_sample(self):
        self.check("two_channels_events.csv", 12, 10)

    def test_one_channel_without_sensor_columns(self):
        self.check("one_channel_old_layout.csv", 8, 1)

    def test_two_channels_whose_second_stops_early(self):
        raw = self.check("second_channel_stops.csv", 20, 20)
        self.assertEqual(raw.info["meas_date"].isoformat(), "2026-12-31T23:59:59+00:00")

    def test_slow_rate_has_records_of_five_seconds(self):
        raw = self.check("../fit/slow_rate.csv", 5, 1)
        self.assertEqual(raw.n_times, 5)


if __name__ == "__main__":
    mne_read_test.CLI = sys.argv.pop(1)
    unittest.main()
