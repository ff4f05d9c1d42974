/*
 * Pins the exact text of sensor commands, then how they are delivered. The first three tests call
 * the text builders alone; the fixture tests drive rig.commands against two fake sensors and read
 * back connect requests, written bytes and link flags. A start only leaves its text in
 * rig.links.startCommand, whereas settings, stop, cancel and clear are written at once, so the
 * tests look for them in different places.
 */
#include <gtest/gtest.h>

#include "protocol/command_text.h"
#include "protocol/protocol_rig.h"

namespace {

// Rounding has to work on the whole date and time, not on the seconds field: 23:59:59.600 on 31
// December carries through every field to 230101000000.
TEST(CommandText, ClockRoundsToTheNearestSecond) {
  EXPECT_EQ(command::clockText(encodeDateTime(2022, 10, 12, 9, 30, 4, 600)), "RS,221012093005");
  EXPECT_EQ(command::clockText(encodeDateTime(2022, 10, 12, 9, 30, 4, 400)), "RS,221012093004");
  EXPECT_EQ(command::clockText(encodeDateTime(2022, 12, 31, 23, 59, 59, 600)), "RS,230101000000");
}

// The third and fourth arguments share one two-digit field, so 3 and 0 give "30", and thickness is
// padded to three digits. The optional last argument adds a field whenever it is passed: 0 gives
// ",00", which differs from leaving it out.
TEST(CommandText, FieldsOfEveryCommand) {
  struct Case {
    QString text;
    const char *expected;
  } cases[] = {
      {command::startText(0, 30, 0, 4), "ST0,030,04,000"},
      {command::startText(0, 30, 0, 4, 10), "ST0,030,04,000,10"},
      {command::startText(0, 30, 0, 4, 0), "ST0,030,04,000,00"},
      {command::startText(5, 110, 3, 0), "ST5,110,30,000"},
      {command::startText(1, 10, 2, 1, 60), "ST1,010,21,000,60"},
      {command::settingsText(2, 45, 1, 3), "SS2,045,13,000"},
      {command::settingsText(2, 45, 1, 3, 30), "SS2,045,13,000,30"},
      {command::checkText(3), "CK3"},
  };
  for (const Case &c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(CommandText, FramesOnTheWire) {
  // E and D are hex digits, so "\x02ED" would be read as one long escape; each byte is therefore
  // spelled out.
  EXPECT_EQ(command::frame("ED"), QByteArray("\x02\x45\x44\x03", 4));
  // The clock text is the second argument but the first frame in the bytes, so the sensor receives
  // the time before the command.
  EXPECT_EQ(command::frame("ST0,030,04,000", "RS,221012093005"),
            QByteArray("\x02RS,221012093005\x03\x02ST0,030,04,000\x03"));
}

// The references are bound to elements of rig.devices, so rig must stay declared above them. Each
// test gets a fresh fixture, which lets the counters be compared with absolute values.
struct Commands : ::testing::Test {
  ProtocolRig rig;
  FakeSensor &sensor0 = rig.devices[0];
  FakeSensor &sensor1 = rig.devices[1];
};

// Both channels get the same call but different texts: only channel 1 is marked as supporting
// auto-off, so only its command ends in ",10".
TEST_F(Commands, StartPreparesEachChannelsCommandWithoutWriting) {
  rig.store.channelCount = 2;
  rig.link(0);
  rig.link(1);
  rig.links.connected[0] = rig.links.connected[1] = false;
  rig.links.autoOffSupported[1] = true;
  // Not zero beforehand, so that the 0 expected below shows that the start reset it.
  rig.links.noDataTicks[0] = 7;
  rig.settings.rateIndex = 0;
  rig.settings.gyroRange = 4;
  const int thick[2] = {10, 110};
  rig.commands.sendStart(thick, 10);
  EXPECT_EQ(sensor0.connectRequests, 1);
  EXPECT_EQ(sensor1.connectRequests, 1);
  EXPECT_EQ(rig.links.startCommand[0], "ST0,010,04,000");
  EXPECT_EQ(rig.links.startCommand[1], "ST0,110,04,000,10");
  EXPECT_EQ(rig.links.noDataTicks[0], 0);
  EXPECT_TRUE(sensor0.writes.empty());

  // In check mode the same call prepares the short check text, without thickness, ranges or
  // auto-off, even for the channel that supports it.
  rig.store.checkMode = true;
  rig.commands.sendStart(thick, 10);
  EXPECT_EQ(rig.links.startCommand[1], "CK0");
}

// Channel 0 is asked first, and its refusal ends the whole start: channel 1 is never asked, and no
// command is left behind that could go out later.
TEST_F(Commands, FailedLinkRequestStopsTheStart) {
  rig.store.channelCount = 2;
  rig.link(0);
  rig.link(1);
  sensor0.connectOk = false;
  const int thick[2] = {30, 30};
  rig.commands.sendStart(thick, 0);
  EXPECT_EQ(sensor1.connectRequests, 0);
  EXPECT_TRUE(rig.links.startCommand[0].isEmpty());
}

TEST_F(Commands, ClockFrameGoesInTheSameWrite) {
  rig.link(0);
  rig.clock.set(encodeDateTime(2022, 10, 12, 9, 30, 4, 600));
  rig.commands.sendCommand(0, "ST0,030,04,000", true);
  ASSERT_EQ(sensor0.writes.size(), 1u);
  EXPECT_EQ(sensor0.writes[0], QByteArray("\x02RS,221012093005\x03\x02ST0,030,04,000\x03"));
  // An empty command writes nothing, not even the clock frame that the last argument asks for, so
  // the count stays at one.
  rig.commands.sendCommand(0, QString(), true);
  EXPECT_EQ(sensor0.writes.size(), 1u);
}

// Channel 1 has lost communication, so it gets no ED, yet it is still disconnected and its
// connected flag cleared like that of channel 0.
TEST_F(Commands, StopSendsEdOnlyToLiveChannelsAndDisconnectsAll) {
  rig.startRealTime(2);
  sensor0.notifying = sensor1.notifying = true;
  rig.store.commLost[1] = true;
  rig.commands.sendStop();
  ASSERT_EQ(sensor0.writes.size(), 1u);
  EXPECT_EQ(sensor0.writes[0], QByteArray("\x02\x45\x44\x03", 4));
  EXPECT_FALSE(sensor0.notifying);
  EXPECT_TRUE(sensor1.writes.empty());
  EXPECT_EQ(sensor0.disconnects, 1);
  EXPECT_EQ(sensor1.disconnects, 1);
  EXPECT_FALSE(rig.links.connected[0] || rig.links.connected[1]);
}

TEST_F(Commands, CancelAndClearNeedChannel0Connected) {
  rig.link(0);
  rig.links.connected[0] = false;
  rig.commands.sendGetLogCancel();
  rig.commands.sendLogClear();
  // Without a connection both calls are dropped, not queued: after reconnecting, only the second
  // pair of calls shows up in the writes.
  EXPECT_TRUE(sensor0.writes.empty());
  rig.links.connected[0] = true;
  rig.commands.sendGetLogCancel();
  rig.commands.sendLogClear();
  EXPECT_EQ(sensor0.commandTexts(), QStringList({"GC", "@CLR"}));
  EXPECT_EQ(sensor0.writes[0], QByteArray("\x02GC\x03"));
}

// The upload command is prepared in startCommand like that of a measurement, and the store is
// switched to a single channel.
TEST_F(Commands, GetLogStartUsesChannel0) {
  rig.link(0);
  rig.commands.sendGetLogStart();
  EXPECT_EQ(rig.store.channelCount, 1);
  EXPECT_EQ(rig.links.startCommand[0], "GS4");
  EXPECT_EQ(sensor0.connectRequests, 1);
}

// Unlike a start, this call links, turns notifications on and writes within one call. The clock
// frame again comes first and carries into the new year.
TEST_F(Commands, SettingsGoOutAtOnceWithTheClock) {
  rig.link(1);
  rig.links.connected[1] = false;
  rig.links.autoOffSupported[1] = true;
  rig.clock.set(encodeDateTime(2022, 12, 31, 23, 59, 59, 600));
  rig.commands.sendSettings(1, 3, 45, 1, 2, 30);
  EXPECT_TRUE(rig.links.connected[1]);
  EXPECT_TRUE(sensor1.notifying);
  EXPECT_EQ(sensor1.commandTexts(), QStringList({"RS,230101000000", "SS3,045,12,000,30"}));

  rig.commands.disconnectChannel(1);
  EXPECT_FALSE(rig.links.connected[1]);
  EXPECT_FALSE(sensor1.notifying);
  EXPECT_EQ(sensor1.disconnects, 1);
  // Disconnecting a channel that is already disconnected sends no second request to the device.
  rig.commands.disconnectChannel(1);
  EXPECT_EQ(sensor1.disconnects, 1);
}

// When the request is refused the channel must stay marked as disconnected, and neither the clock
// nor the settings may be written.
TEST_F(Commands, SettingsNotSentWhenTheLinkRequestFails) {
  rig.link(0);
  rig.links.connected[0] = false;
  sensor0.connectOk = false;
  rig.commands.sendSettings(0, 0, 30, 0, 0, 0);
  EXPECT_FALSE(rig.links.connected[0]);
  EXPECT_TRUE(sensor0.writes.empty());
}

}  // namespace
