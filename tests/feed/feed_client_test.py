"""Records the demo's simulated sensors with the real kelvra-cli and its live feed on, and follows
the feed with a real WebSocket client (python3-websockets): every sample arrives, equal to the saved
file; a mark the client sends lands in the record with its label; a web page's handshake and an
oversized message are refused; a recording killed after its marks were labelled is recovered from
its journal with the labels. All traffic stays on 127.0.0.1.

usage: /usr/bin/python3 feed_client_test.py KELVRA_CLI
"""

import asyncio
import csv
import json
import os
import re
import signal
import subprocess
import sys
import tempfile
import unittest

import websockets
import websockets.exceptions

CLI = None  # set from the command line
SECONDS = 4
LABEL_SENT = "stimulus\tA\u0007"
LABEL_KEPT = "stimulus A "  # control characters become spaces
MARK_AFTER = 40  # samples received before the client marks


def csv_blocks(path):
    """The data rows of a two-channel measurement file: per row, the 13 fields of each channel."""
    with open(path, newline="") as f:
        lines = list(csv.reader(f))
    rows = []
    for line in lines[5:]:
        fields = [field.strip() for field in line]
        rows.append((fields[0], int(fields[1]), [fields[2:15], fields[15:28]]))
    return rows


def sidecar_marks(csv_path, interval):
    """(row, label, source) of each line of a measurement file's marks sidecar."""
    with open(csv_path[:-len(".csv")] + ".events.tsv", newline="", encoding="utf-8") as f:
        return [(round(float(line["onset"]) / interval), line["trial_type"], line["source"])
                for line in csv.DictReader(f, delimiter="\t")]


class Recorder:
    """kelvra-cli record with --feed 0, its standard error kept, the port it tells."""

    def __init__(self, folder, seconds=SECONDS):
        self.out = os.path.join(folder, "rec.csv")
        self.folder = folder
        self.journals = os.path.join(folder, "journals")
        self.seconds = seconds
        self.stderr = []

    async def start(self):
        self.process = await asyncio.create_subprocess_exec(
            CLI, "record", "--simulate", "--channels", "2", "--seed", "7", "--seconds", str(self.seconds),
            "--out", self.out, "--journal-dir", self.journals, "--feed", "0",
            stdout=asyncio.subprocess.PIPE, stderr=asyncio.subprocess.PIPE)
        self.progress, self.stopped = 0, False
        self.progressed = asyncio.Condition()
        self.counter = asyncio.create_task(self.count_progress())
        while True:
            line = await self.process.stderr.readline()
            if not line:
                raise AssertionError("kelvra-cli told no port: " + "".join(self.stderr))
            self.stderr.append(line.decode())
            found = re.search(r"ws://127\.0\.0\.1:(\d+)", self.stderr[-1])
            if found:
                self.port = int(found.group(1))
                self.reader = asyncio.create_task(self.read_rest())
                return

    async def read_rest(self):
        async for line in self.process.stderr:
            self.stderr.append(line.decode())

    async def count_progress(self):
        async for _ in self.process.stdout:
            async with self.progressed:
                self.progress += 1
                self.progressed.notify_all()
        async with self.progressed:
            self.stopped = True
            self.progressed.notify_all()

    async def finish(self):
        status = await self.process.wait()
        await self.reader
        await self.counter
        return status

    async def progress_lines(self, count):
        """Waits for `count` more of the once-a-second progress lines on standard output."""
        async with self.progressed:
            until = self.progress + count
            await self.progressed.wait_for(lambda: self.progress >= until or self.stopped)
            if self.progress < until:
                raise AssertionError("kelvra-cli stopped: " + "".join(self.stderr))

    @property
    def url(self):
        return f"ws://127.0.0.1:{self.port}"


class LiveFeedClient(unittest.TestCase):
    def test_every_sample_arrives_equal_to_the_file_and_the_mark_lands(self):
        asyncio.run(self.follow())

    async def follow(self):
        with tempfile.TemporaryDirectory() as folder:
            recorder = Recorder(folder)
            await recorder.start()

            # A web page in the operator's browser sends an Origin header: refused.
            with self.assertRaises(websockets.exceptions.InvalidHandshake):
                async with websockets.connect(recorder.url, origin="http://example.org"):
                    pass

            # A message over 4 KiB closes that client's connection; nothing else changes.
            async with websockets.connect(recorder.url) as greedy:
                json.loads(await greedy.recv())
                await greedy.send("x" * 5000)
                with self.assertRaises(websockets.exceptions.ConnectionClosed) as closed:
                    await greedy.recv()
                self.assertEqual(closed.exception.rcvd.code, 1009)

            samples, mark, ignored, ended = {}, None, None, None
            async with websockets.connect(recorder.url) as ws:
                hello = json.loads(await ws.recv())
                self.assertEqual(hello, {"type": "status", "state": "connected", "measuring": False})
                await ws.send("not json")
                async for raw in ws:
                    message = json.loads(raw)
                    kind = message["type"]
                    if kind == "sample":
                        key = (message["channel"], message["index"])
                        self.assertNotIn(key, samples)
                        samples[key] = message
                        if len(samples) == MARK_AFTER:
                            await ws.send(json.dumps({"type": "event", "label": LABEL_SENT}))
                    elif kind == "mark":
                        mark = message
                    elif kind == "status" and message["state"] == "ignored":
                        ignored = message
                    elif kind == "status" and message["state"] == "ended":
                        ended = message
                        break
            self.assertEqual(await recorder.finish(), 0, "".join(recorder.stderr))
            self.assertTrue(any("message was ignored: not JSON" in line for line in recorder.stderr))
            self.assertTrue(any("web page http://example.org was refused" in line for line in recorder.stderr))

            self.assertEqual(ignored, {"type": "status", "state": "ignored", "reason": "not JSON"})
            self.assertIsNotNone(mark, "no mark came back")
            self.assertEqual(mark["source"], "operator")
            self.assertEqual(mark["label"], LABEL_KEPT)
            self.assertIsNotNone(ended)

            rows = csv_blocks(recorder.out)
            # How many rows a few seconds of recording give depends on the machine's load; that the
            # client's mark came after MARK_AFTER samples says the file holds more than those.
            self.assertGreater(len(rows) * 2, MARK_AFTER)
            self.assertEqual(ended["samples"], [sum(1 for key in samples if key[0] == ch) for ch in (1, 2)])
            for k, (time, seq, blocks) in enumerate(rows):
                self.assertEqual(seq, k)
                for ch, block in enumerate(blocks, start=1):
                    self.check_block(samples.get((ch, k)), block, k)
            self.assertLess(max(index for _, index in samples), len(rows))
            # The mark is in the file at the row it names, with its label in the marks' sidecar.
            self.assertEqual(rows[mark["index"]][2][0][1], "S1")
            self.assertEqual(sum(1 for row in rows if row[2][0][1] == "S1"), 1)
            self.assertIn((mark["index"], LABEL_KEPT.strip(), "operator"), sidecar_marks(recorder.out, 0.05))

    def test_a_killed_recording_keeps_the_labels_of_its_marks(self):
        asyncio.run(self.kill_after_marking())

    async def kill_after_marking(self):
        with tempfile.TemporaryDirectory() as folder:
            recorder = Recorder(folder, seconds=600)
            await recorder.start()
            labels, marks, received, placing = ["cuff on", "カフ解放"], [], 0, False
            async with websockets.connect(recorder.url) as ws:
                async for raw in ws:
                    message = json.loads(raw)
                    if message["type"] == "sample":
                        received += 1
                        # One mark at a time, each sent after a sample newer than the last mark, so
                        # that each lands on a row of its own.
                        later = not marks or message["index"] > marks[-1]
                        if not placing and received >= MARK_AFTER and later:
                            await ws.send(json.dumps({"type": "event", "label": labels[len(marks)]}))
                            placing = True
                    elif message["type"] == "mark":
                        marks.append(message["index"])
                        placing = False
                        if len(marks) == len(labels):
                            break
            # The journal reaches the disk once a second: two more seconds of recording hold the marks.
            await recorder.progress_lines(2)
            recorder.process.send_signal(signal.SIGKILL)
            await recorder.finish()
            self.assertFalse(os.path.exists(recorder.out))
            journals = os.listdir(recorder.journals)
            self.assertEqual(len(journals), 1)
            recovered = os.path.join(folder, "recovered.csv")
            done = subprocess.run([CLI, "recover", os.path.join(recorder.journals, journals[0]), "--out", recovered],
                                  capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stderr)
            operators = [m for m in sidecar_marks(recovered, 0.05) if m[2] == "operator"]
            self.assertEqual(operators, [(row, label, "operator") for row, label in zip(marks, labels)])

    def check_block(self, sample, block, k):
        where = f"row {k}"
        if not any(block):
            # A channel's block is empty past its last record or for a blank filler.
            if sample is not None:
                self.assertTrue(sample.get("lost"), where)
                self.assertIsNone(sample["StO2"], where)
            return
        self.assertIsNotNone(sample, f"{where}: no sample came")
        self.assertAlmostEqual(sample["time"], k * 0.05, places=9, msg=where)
        _, _, error, oxhb, dxhb, tohb, sto2, ax, ay, az, gx, gy, gz = block
        self.assertEqual(sample.get("error", False), error == "E", where)
        expected = [float(v) for v in (oxhb, dxhb, tohb, sto2)]
        self.assertEqual([sample[q] for q in ("OXHb", "DXHb", "TOHb", "StO2")], expected, where)
        self.assertEqual(sample["acc"], [float(v) for v in (ax, ay, az)], where)
        self.assertEqual(sample["gyro"], [float(v) for v in (gx, gy, gz)], where)


if __name__ == "__main__":
    CLI = sys.argv.pop(1)
    unittest.main()
