#!/usr/bin/python3
"""A stand-in for the system Bluetooth service (bluez) on a private D-Bus bus.

It owns the name org.bluez on the bus given as the first argument and offers one powered
adapter with simulated sensors, enough for Qt Bluetooth's BlueZ back end to scan, connect,
switch notifications and write commands. The sensors speak the sensor protocol: STX/ETX
command frames in, "{"/"}" framed, "|"-stuffed, big-endian packets out.

It prints "ready" when the name is owned, then one line per thing a sensor was asked to do
("connect ADDR", "notify ADDR on", "command ADDR ST0,030,04,000", ...). Lines on standard
input steer it: "powered 0|1", "adapter 0|1", "advertise ADDR" (new manufacturer data),
"hear ADDR" (a remembered sensor comes into range), "mute ADDR" (Connect never completes),
"reset".
"""

import struct
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

BLUEZ = "org.bluez"
PROPERTIES = "org.freedesktop.DBus.Properties"
OBJECT_MANAGER = "org.freedesktop.DBus.ObjectManager"
ADAPTER = "org.bluez.Adapter1"
DEVICE = "org.bluez.Device1"
SERVICE = "org.bluez.GattService1"
CHARACTERISTIC = "org.bluez.GattCharacteristic1"
DESCRIPTOR = "org.bluez.GattDescriptor1"

SERVICE_UUID = "6e400001-b5a3-f393-e0a9-e50e24dcca9e"
WRITE_UUID = "6e400002-b5a3-f393-e0a9-e50e24dcca9e"
NOTIFY_UUID = "6e400003-b5a3-f393-e0a9-e50e24dcca9e"
CCCD_UUID = "00002902-0000-1000-8000-00805f9b34fb"

ADAPTER_PATH = "/org/bluez/hci0"
COMPANY_ID = 0x0059
NOTIFY_CHUNK = 20  # payload of one notification at the default ATT MTU
RATE_INTERVAL_MS = [50, 100, 200, 500, 1000, 5000]
STX, ETX = 0x02, 0x03
START, ESCAPE, END = 0x7B, 0x7C, 0x7D


def report(line):
    print(line, flush=True)


def byte_array(data):
    return dbus.Array([dbus.Byte(b) for b in data], signature="y")


def frame(body):
    """A packet as the sensor sends it: start marker, stuffed body, end marker."""
    out = bytearray([START])
    for b in body:
        if b in (START, ESCAPE, END):
            out += bytes([ESCAPE, b ^ 0x20])
        else:
            out.append(b)
    out.append(END)
    return bytes(out)


def bcd(value):
    return ((value // 10) << 4) | (value % 10)


class Bus:
    """The objects offered at "/" through the object manager."""

    def __init__(self, connection):
        self.connection = connection
        self.objects = {}
        self.root = Root(self)

    def add(self, obj):
        self.objects[obj.path] = obj
        self.root.InterfacesAdded(dbus.ObjectPath(obj.path), obj.all_interfaces())

    def remove(self, obj):
        if self.objects.pop(obj.path, None) is not None:
            self.root.InterfacesRemoved(dbus.ObjectPath(obj.path), list(obj.properties.keys()))


class Root(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus.connection, "/")
        self.bus = bus

    @dbus.service.method(OBJECT_MANAGER, out_signature="a{oa{sa{sv}}}")
    def GetManagedObjects(self):
        return {dbus.ObjectPath(p): o.all_interfaces() for p, o in self.bus.objects.items()}

    @dbus.service.signal(OBJECT_MANAGER, signature="oa{sa{sv}}")
    def InterfacesAdded(self, path, interfaces):
        pass

    @dbus.service.signal(OBJECT_MANAGER, signature="oas")
    def InterfacesRemoved(self, path, interfaces):
        pass


class Exported(dbus.service.Object):
    """An object with properties per interface, read and watched through D-Bus properties."""

    def __init__(self, bus, path, interface, properties):
        super().__init__(bus.connection, path)
        self.bus = bus
        self.path = path
        self.properties = {interface: properties}

    def all_interfaces(self):
        return {i: dbus.Dictionary(p, signature="sv") for i, p in self.properties.items()}

    def set(self, interface, name, value):
        self.properties[interface][name] = value
        self.PropertiesChanged(interface, {name: value}, [])

    @dbus.service.method(PROPERTIES, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        if name == "Paired":
            report("get Paired " + self.path)
        try:
            return self.properties[interface][name]
        except KeyError:
            raise dbus.exceptions.DBusException(
                "No such property " + name, name="org.freedesktop.DBus.Error.InvalidArgs")

    @dbus.service.method(PROPERTIES, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return dbus.Dictionary(self.properties.get(interface, {}), signature="sv")

    @dbus.service.method(PROPERTIES, in_signature="ssv")
    def Set(self, interface, name, value):
        self.set(interface, name, value)

    @dbus.service.signal(PROPERTIES, signature="sa{sv}as")
    def PropertiesChanged(self, interface, changed, invalidated):
        pass


class Adapter(Exported):
    def __init__(self, bus):
        super().__init__(bus, ADAPTER_PATH, ADAPTER, {
            "Address": dbus.String("00:1A:7D:DA:71:13"),
            "AddressType": dbus.String("public"),
            "Name": dbus.String("kelvra-test"),
            "Alias": dbus.String("kelvra-test"),
            "Class": dbus.UInt32(0),
            "Powered": dbus.Boolean(True),
            "Discoverable": dbus.Boolean(False),
            "DiscoverableTimeout": dbus.UInt32(180),
            "Pairable": dbus.Boolean(True),
            "PairableTimeout": dbus.UInt32(0),
            "Discovering": dbus.Boolean(False),
            "UUIDs": dbus.Array([], signature="s"),
        })

    @dbus.service.method(ADAPTER, in_signature="a{sv}")
    def SetDiscoveryFilter(self, properties):
        report("filter " + ",".join("%s=%s" % (k, v) for k, v in properties.items()))

    @dbus.service.method(ADAPTER)
    def StartDiscovery(self):
        if not self.properties[ADAPTER]["Powered"]:
            raise dbus.exceptions.DBusException("Not Ready", name="org.bluez.Error.NotReady")
        report("discovery on")
        self.set(ADAPTER, "Discovering", dbus.Boolean(True))

    @dbus.service.method(ADAPTER)
    def StopDiscovery(self):
        report("discovery off")
        self.set(ADAPTER, "Discovering", dbus.Boolean(False))

    @dbus.service.method(ADAPTER, in_signature="o")
    def RemoveDevice(self, path):
        pass


class Sensor:
    """One simulated sensor: its advertisement, its GATT objects and its protocol."""

    def __init__(self, bus, address, serial, paired, record_count, in_range=True):
        self.bus = bus
        self.in_range = in_range
        self.address = address
        self.serial = serial
        self.paired = paired
        self.initial_records = record_count
        self.path = ADAPTER_PATH + "/dev_" + address.replace(":", "_")
        self.device = Device(bus, self)
        service_path = self.path + "/service000a"
        self.service = Exported(bus, service_path, SERVICE, {
            "UUID": dbus.String(SERVICE_UUID),
            "Primary": dbus.Boolean(True),
            "Device": dbus.ObjectPath(self.path),
            "Includes": dbus.Array([], signature="o"),
        })
        self.write_char = WriteCharacteristic(bus, service_path + "/char000b", service_path, self)
        self.notify_char = NotifyCharacteristic(bus, service_path + "/char000d", service_path, self)
        self.cccd = Descriptor(bus, self.notify_char.path + "/desc000f", self.notify_char.path)
        self.reset()

    def objects(self):
        return [self.device, self.service, self.write_char, self.notify_char, self.cccd]

    def reset(self):
        self.stop_stream()
        self.rx = bytearray()
        self.measuring = False
        self.rate = 0
        self.seq = 0
        self.records = self.initial_records
        self.battery = 716
        self.advertise_count = 0
        rssi = self.device.properties[DEVICE].pop("RSSI", None)
        if self.in_range:
            self.device.properties[DEVICE]["RSSI"] = dbus.Int16(-52)
        elif rssi is not None:
            self.device.PropertiesChanged(DEVICE, {}, ["RSSI"])
        if self.device.properties[DEVICE]["Connected"]:
            self.device.link(False)
        if self.notify_char.properties[CHARACTERISTIC]["Notifying"]:
            self.notify_char.set(CHARACTERISTIC, "Notifying", dbus.Boolean(False))
        self.device.properties[DEVICE]["ManufacturerData"] = self.manufacturer_data()

    def manufacturer_data(self):
        status = (0x8000 if self.measuring else 0) | (self.rate << 12) | self.battery
        block = struct.pack("<HBBI", status, 97, 123, self.records + self.advertise_count)
        return dbus.Dictionary({dbus.UInt16(COMPANY_ID): dbus.Array(
            [dbus.Byte(b) for b in block], signature="y", variant_level=1)}, signature="qv")

    def advertise(self):
        self.advertise_count += 1
        self.device.set(DEVICE, "ManufacturerData", self.manufacturer_data())

    # Commands ------------------------------------------------------------------------------

    def received(self, data):
        for b in data:
            if b == STX:
                self.rx = bytearray()
            elif b == ETX:
                self.command(self.rx.decode("ascii", "replace"))
                self.rx = bytearray()
            else:
                self.rx.append(b)

    def command(self, text):
        report("command %s %s" % (self.address, text))
        if text.startswith("ST") or text.startswith("CK"):
            fields = text[2:].split(",")
            self.rate = int(fields[0]) if fields[0].isdigit() and int(fields[0]) < 6 else 0
            self.measuring = True
            self.seq = 0
            self.start_stream(self.sample if text.startswith("ST") else self.check_sample)
        elif text == "ED":
            self.measuring = False
            self.stop_stream()
        elif text == "GS4":
            self.upload()
        elif text == "GC":
            self.stop_stream()
        elif text == "@CLR":
            self.records = 0

    # Packets -------------------------------------------------------------------------------

    def sample(self, seq):
        return struct.pack(">BHHfffhhhhhh", seq & 0xFF, 0x037D, 0x0000,
                           0.0625 + seq * 0.001, 0.03125, 0.6875,
                           16384, -100, 7, 0, 123, -32768)

    def check_sample(self, seq):
        return struct.pack(">BHHH", seq & 0xFF, 0x037D, 1000 + seq, 2000 + seq)

    def header(self):
        return struct.pack(">BHHf4sIHHII", 0, 0x1234, 1, 3.0, b"\0\0\0\0", self.records, 0, 4,
                           (bcd(22) << 16) | (bcd(10) << 8) | bcd(12),
                           (bcd(9) << 16) | (bcd(30) << 8) | bcd(5))

    def start_stream(self, make):
        self.stop_stream()

        def tick():
            self.notify(frame(make(self.seq)))
            self.seq += 1
            return True

        self.timer = GLib.timeout_add(RATE_INTERVAL_MS[self.rate], tick)

    def stop_stream(self):
        if getattr(self, "timer", None):
            GLib.source_remove(self.timer)
        self.timer = None

    def upload(self):
        """The header, then the records, a few packets per notification as fast as it goes."""
        self.stop_stream()
        packets = [frame(self.header())] + [frame(self.sample(i)) for i in range(self.records)]
        stream = b"".join(packets)

        def send():
            if not self.timer_stream:
                self.timer = None
                return False
            chunk, rest = self.timer_stream[:NOTIFY_CHUNK * 4], self.timer_stream[NOTIFY_CHUNK * 4:]
            self.timer_stream = rest
            self.notify(chunk)
            return True

        self.timer_stream = stream
        self.timer = GLib.timeout_add(2, send)

    def notify(self, data):
        """Sends bytes as notifications of at most NOTIFY_CHUNK bytes while notifications are on."""
        if not self.notify_char.properties[CHARACTERISTIC]["Notifying"]:
            return
        for i in range(0, len(data), NOTIFY_CHUNK):
            self.notify_char.set(CHARACTERISTIC, "Value", byte_array(data[i:i + NOTIFY_CHUNK]))


class Device(Exported):
    def __init__(self, bus, sensor):
        super().__init__(bus, sensor.path, DEVICE, {
            "Address": dbus.String(sensor.address),
            "AddressType": dbus.String("random"),
            "Name": dbus.String("Rk730-" + sensor.serial),
            "Alias": dbus.String("Rk730-" + sensor.serial),
            "Appearance": dbus.UInt16(0),
            "Paired": dbus.Boolean(sensor.paired),
            "Bonded": dbus.Boolean(sensor.paired),
            "Trusted": dbus.Boolean(sensor.paired),
            "Blocked": dbus.Boolean(False),
            "LegacyPairing": dbus.Boolean(False),
            "Connected": dbus.Boolean(False),
            "ServicesResolved": dbus.Boolean(False),
            "UUIDs": dbus.Array([SERVICE_UUID], signature="s"),
            "Adapter": dbus.ObjectPath(ADAPTER_PATH),
            "ManufacturerData": dbus.Dictionary({}, signature="qv"),
        })
        self.sensor = sensor
        self.answer_connect = True

    def link(self, up):
        self.set(DEVICE, "Connected", dbus.Boolean(up))
        self.set(DEVICE, "ServicesResolved", dbus.Boolean(up))

    @dbus.service.method(DEVICE)
    def Connect(self):
        report("connect " + self.sensor.address)
        if self.answer_connect:
            GLib.timeout_add(20, lambda: self.link(True) and False)

    @dbus.service.method(DEVICE)
    def Disconnect(self):
        report("disconnect " + self.sensor.address)
        self.sensor.stop_stream()
        if self.sensor.notify_char.properties[CHARACTERISTIC]["Notifying"]:
            self.sensor.notify_char.set(CHARACTERISTIC, "Notifying", dbus.Boolean(False))
        self.link(False)


class Characteristic(Exported):
    def __init__(self, bus, path, service_path, sensor, uuid, flags):
        super().__init__(bus, path, CHARACTERISTIC, {
            "UUID": dbus.String(uuid),
            "Service": dbus.ObjectPath(service_path),
            "Value": byte_array(b""),
            "Notifying": dbus.Boolean(False),
            "Flags": dbus.Array(flags, signature="s"),
        })
        self.sensor = sensor

    @dbus.service.method(CHARACTERISTIC, in_signature="a{sv}", out_signature="ay")
    def ReadValue(self, options):
        return self.properties[CHARACTERISTIC]["Value"]


class WriteCharacteristic(Characteristic):
    def __init__(self, bus, path, service_path, sensor):
        super().__init__(bus, path, service_path, sensor, WRITE_UUID, ["write", "write-without-response"])

    @dbus.service.method(CHARACTERISTIC, in_signature="aya{sv}")
    def WriteValue(self, value, options):
        if not self.sensor.device.properties[DEVICE]["Connected"]:
            raise dbus.exceptions.DBusException("Not connected", name="org.bluez.Error.NotConnected")
        report("write %s %s %s" % (self.sensor.address, options.get("type", ""), bytes(value).hex()))
        self.sensor.received(bytes(value))


class NotifyCharacteristic(Characteristic):
    def __init__(self, bus, path, service_path, sensor):
        super().__init__(bus, path, service_path, sensor, NOTIFY_UUID, ["notify"])

    @dbus.service.method(CHARACTERISTIC)
    def StartNotify(self):
        report("notify %s on" % self.sensor.address)
        self.set(CHARACTERISTIC, "Notifying", dbus.Boolean(True))

    @dbus.service.method(CHARACTERISTIC)
    def StopNotify(self):
        report("notify %s off" % self.sensor.address)
        self.set(CHARACTERISTIC, "Notifying", dbus.Boolean(False))


class Descriptor(Exported):
    def __init__(self, bus, path, characteristic_path):
        super().__init__(bus, path, DESCRIPTOR, {
            "UUID": dbus.String(CCCD_UUID),
            "Characteristic": dbus.ObjectPath(characteristic_path),
            "Value": byte_array(b"\0\0"),
            "Flags": dbus.Array(["read", "write"], signature="s"),
        })

    @dbus.service.method(DESCRIPTOR, in_signature="a{sv}", out_signature="ay")
    def ReadValue(self, options):
        return self.properties[DESCRIPTOR]["Value"]

    @dbus.service.method(DESCRIPTOR, in_signature="aya{sv}")
    def WriteValue(self, value, options):
        self.set(DESCRIPTOR, "Value", byte_array(bytes(value)))


class StandIn:
    def __init__(self, connection):
        self.bus = Bus(connection)
        self.adapter = Adapter(self.bus)
        self.sensors = [
            Sensor(self.bus, "C0:FF:EE:00:00:01", "123456-789", True, 50),
            Sensor(self.bus, "C0:FF:EE:00:00:02", "000111-222", False, 0),
            # Paired once and remembered by the service, but switched off: no RSSI until heard.
            Sensor(self.bus, "C0:FF:EE:00:00:03", "555555-555", True, 0, in_range=False),
        ]
        self.adapter_present = False
        self.show_adapter(True)

    def show_adapter(self, present):
        if present == self.adapter_present:
            return
        self.adapter_present = present
        objects = [self.adapter] + [o for s in self.sensors for o in s.objects()]
        for obj in (objects if present else reversed(objects)):
            (self.bus.add if present else self.bus.remove)(obj)

    def sensor(self, address):
        return next((s for s in self.sensors if s.address == address.upper()), None)

    def steer(self, line):
        words = line.split()
        if not words:
            return
        if words[0] == "powered":
            self.adapter.set(ADAPTER, "Powered", dbus.Boolean(words[1] == "1"))
        elif words[0] == "adapter":
            self.show_adapter(words[1] == "1")
        elif words[0] == "advertise" and self.sensor(words[1]):
            self.sensor(words[1]).advertise()
        elif words[0] == "hear" and self.sensor(words[1]):
            self.sensor(words[1]).device.set(DEVICE, "RSSI", dbus.Int16(-60))
        elif words[0] == "mute" and self.sensor(words[1]):
            self.sensor(words[1]).device.answer_connect = False
        elif words[0] == "reset":
            self.adapter.set(ADAPTER, "Powered", dbus.Boolean(True))
            self.show_adapter(True)
            for s in self.sensors:
                s.device.answer_connect = True
                s.reset()
        report("done " + line)


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    connection = dbus.bus.BusConnection(sys.argv[1])
    stand_in = StandIn(connection)
    name = dbus.service.BusName(BLUEZ, connection, do_not_queue=True)
    loop = GLib.MainLoop()

    def on_input(channel, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        stand_in.steer(line.strip())
        return True

    GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.IO_IN | GLib.IO_HUP, on_input)
    report("ready")
    loop.run()
    del name


if __name__ == "__main__":
    main()
