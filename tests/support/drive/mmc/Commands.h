#pragma once

#include "tests/support/drive/mmc/DriveState.h"

// The commands of the simulated drive, grouped as their files are. By the time one of them runs, its CDB, the length
// of any parameter list or reply, and the drive's readiness have been checked against the table in SimulatedDrive.cpp.

namespace support::mmc {

using Handler = void(DriveState& drive, const Command& command);

// UnitCommands.cpp
Handler testUnitReady, rezero, requestSense, inquiry, startStopUnit, preventAllowRemoval, getConfiguration,
    getPerformance, setCdSpeed, setStreaming, readBufferCapacity;

// ModeCommands.cpp
Handler modeSense, modeSelect;
std::map<std::uint8_t, Bytes> defaultPages(const DriveModel& model);

// TocCommands.cpp
Handler readToc, readCapacity, readDiscInformation, readTrackInformation;

// ReadCommands.cpp
Handler read6, read10, readCd, readAudioD4, readAudioD8, readHeader;

// AudioCommands.cpp
Handler seek, playAudio10, playAudio12, playAudioMsf, pauseResume, readSubchannel;

// WriteCommands.cpp
Handler write10, write12, writeStream, sendCueSheet, readLeadLengths, sendTrackTable, reserveTrack, synchronizeCache,
    closeTrackSession, repairTrack;

// FormatCommands.cpp
Handler blank, formatUnit, readFormatCapacities, readDiscStructure, sendDiscStructure;

} // namespace support::mmc
