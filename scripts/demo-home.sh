#!/usr/bin/env bash
# Writes the demo's program folder: the one writer for scripts/run-demo.sh and
# the operator tours (tests/operator/run-tour.sh), so the two cannot drift.
# Sourced; it reads these variables and leaves files only in $ZTX_HOME.
#
#   ZTX_HOME                program folder (required)
#   ZTX_PROFILE             profile file (default $ZTX_HOME/profile.ini)
#   ZTX_DEMO_SENSORS        simulated sensors, e.g. 1-4,7 (default 1-4)
#   ZTX_DEMO_LOCAL_PORT     [IPADDRESS] LocalPortBase when set (replies reach base + n)
#   ZTX_DEMO_REMOTE_PORT    [IPADDRESS] RemotePortBase when set (sensor n listens on base + n)
#   ZTX_DEMO_BOARDS=1       both analog output options on the fake board library
#   ZTX_DEMO_PLC=1          the PLC link on the fake companion library, direct regime
#   ZTX_DEMO_BUILD          build folder holding the fake libraries (for BOARDS and PLC)
#   ZTX_DEMO_MULTIALARM=1   MultiAlarmFlag=1 in [PLC] (with ZTX_DEMO_PLC=1 only)
#   ZTX_DEMO_INSPECTION=1   inspection mode: InspectionFlag=1 and an ACCESS.INI
#                           naming $ZTX_HOME/Vorna.sqlite, a results database
#                           with the table Vorna and a row of ID 12
#   ZTX_DEMO_AUTO=1         automatic measurement on a chamber the simulator pumps
#                           down and vents every ZTX_DEMO_AUTO_PERIOD seconds (30);
#                           with ZTX_DEMO_PLC=1 the PLC's measurement request
#                           starts and stops the runs instead
#
# After sourcing: demo_sensor_numbers holds the sensor numbers, demo_sim_args
# the simulator's options the settings need, and
# demo_home_host PORT and demo_home_edpms PORT point the settings at a host
# computer on COMn and at an EDPMS host on a TCP port.

: "${ZTX_HOME:?ZTX_HOME names the program folder}"
export ZTX_PROFILE=${ZTX_PROFILE:-$ZTX_HOME/profile.ini}
mkdir -p "$ZTX_HOME"

# Expand "1-4,7" into the sensor numbers.
demo_sensor_numbers=()
IFS=',' read -ra demo_ranges <<<"${ZTX_DEMO_SENSORS:-1-4}"
for demo_r in "${demo_ranges[@]}"; do
  if [[ $demo_r == *-* ]]; then
    for ((demo_n = ${demo_r%-*}; demo_n <= ${demo_r#*-}; demo_n++)); do demo_sensor_numbers+=("$demo_n"); done
  else
    demo_sensor_numbers+=("$demo_r")
  fi
done
unset demo_ranges demo_r demo_n

# Sets key=value in [section] of an INI file written with CR LF lines,
# whatever the file held before; every other line is kept.
demo_ini_set() {
  local file=$1 section=$2 key=$3 value=$4
  awk -v want="[$(tr '[:lower:]' '[:upper:]' <<<"$section")]" -v key="$key" -v value="$value" -v header="[$section]" '
    { sub(/\r$/, "") }
    /^\[/ { if (section == want && !done) { printf "%s=%s\r\n", key, value; done = 1 } section = toupper($0) }
    section == want && tolower($0) ~ "^" tolower(key) "[ \t]*=" { next }
    { printf "%s\r\n", $0 }
    END { if (!done) { if (section != want) printf "%s\r\n", header; printf "%s=%s\r\n", key, value } }
  ' "$file" >"$file.new"
  mv "$file.new" "$file"
}

# First run: point the sensors at loopback and mark them for automatic start.
if [[ ! -f "$ZTX_HOME/PendrixZTX.INI" ]]; then
  {
    printf '[SensorType]\r\nNum=2\r\n'
    printf 'Type00=PDW100,1,1,100,100,1,0,800,100,2000,1,2,100,1,400,1000,1,1,60,1,100,0\r\n'
    printf 'Type01=PDW100,1,1,100,100,1,0,800,100,2000,1,2,100,1,400,1000,1,1,60,1,100,0\r\n'
    printf '[RCP]\r\nRcp60=Scan 1-100,1,1,1,100,2,70,0\r\nRcp61=Trend 1-20,1,2,1,20,2,70,0\r\nRcp63=Analog 1-50,1,3,1,50,2,70,0\r\n'
    printf 'Rcp64=Calibration 1-50,1,4,1,50,2,70,0\r\n'
    printf '[IPADDRESS]\r\n'
    for n in "${demo_sensor_numbers[@]}"; do printf 'sSensor%d=127.0.0.1\r\nIpTypeSensor%d=0\r\n' "$n" "$n"; done
  } >"$ZTX_HOME/PendrixZTX.INI"
fi
[[ -n ${ZTX_DEMO_LOCAL_PORT:-} ]] && demo_ini_set "$ZTX_HOME/PendrixZTX.INI" IPADDRESS LocalPortBase "$ZTX_DEMO_LOCAL_PORT"
[[ -n ${ZTX_DEMO_REMOTE_PORT:-} ]] && demo_ini_set "$ZTX_HOME/PendrixZTX.INI" IPADDRESS RemotePortBase "$ZTX_DEMO_REMOTE_PORT"
if [[ ! -f "$ZTX_PROFILE" ]]; then
  for n in "${demo_sensor_numbers[@]}"; do printf '[Sensor%d]\r\nType=1\r\nStart=1\r\nCheck=1\r\n' "$n"; done >"$ZTX_PROFILE"
fi
# Each sensor's data folder, as an installation has them (the default
# [SensorN] SaveFolder is the program folder's Sn).
for n in "${demo_sensor_numbers[@]}"; do mkdir -p "$ZTX_HOME/S$n"; done

# The analog output boards on the fake board library, found in the program folder.
if [[ ${ZTX_DEMO_BOARDS:-0} == 1 ]]; then
  ln -sf "${ZTX_DEMO_BUILD:?ZTX_DEMO_BUILD names the build folder}/tools/fakeaio/libcaio.so" "$ZTX_HOME/libcaio.so"
  grep -q '^\[AnalogOut\]' "$ZTX_HOME/PendrixZTX.INI" ||
    printf '[AnalogOut]\r\nAnaOutFlag=1\r\n[AnalogOut2]\r\nAnaOut2Flag=1\r\n' >>"$ZTX_HOME/PendrixZTX.INI"
  [[ -f "$ZTX_HOME/AnalogOut.INI" ]] ||
    printf '[Sensor1]\r\nOutFlag=1\r\nOutCHNo=1\r\nOutMassNo=18\r\nOutRange=-9\r\n' >"$ZTX_HOME/AnalogOut.INI"
  [[ -f "$ZTX_HOME/AnalogOut2.INI" ]] ||
    printf '[Ch1]\r\nOutFlag=1\r\nOutMassNo=18\r\n[DegitalOutput]\r\nSignalStatic=1\r\nSignalError=1\r\n' \
      >"$ZTX_HOME/AnalogOut2.INI"
fi

# The PLC on the fake companion library, found in the program folder; its
# words live in a shared-memory area that ztx-plcsim reads and pokes.
if [[ ${ZTX_DEMO_PLC:-0} == 1 ]]; then
  ln -sf "${ZTX_DEMO_BUILD:?ZTX_DEMO_BUILD names the build folder}/fakeplc/libTovash64.so" "$ZTX_HOME/libTovash64.so"
  demo_ini_set "$ZTX_HOME/PendrixZTX.INI" PLC PlcFlag 1
  if [[ ! -f "$ZTX_HOME/PLCIF.INI" ]]; then
    {
      printf '[Configuration]\r\nWATCH_DOC=100\r\n'
      for n in 1 2 3 4; do
        b=$((n * 1000))
        printf '[AddressSensor%d]\r\nBaseAddress=%d\r\nTotalPressAddress=%d\r\nModeAddress=%d\r\n' \
          "$n" "$b" $((b + 110)) $((b + 130))
        printf 'SPAlarmAddress=%d\r\nLocalRemoteAddress=%d\r\nPressAddress=%d\r\n' $((b + 200)) $((b + 131)) $((b + 140))
      done
      # A plant names its chambers; the titles, the alarm log and the CSV files show them.
      printf '[ChamberName]\r\n'
      for n in 1 2 3 4; do printf 'ChamberName%d=Chamber-%d\r\n' "$n" "$n"; done
    } >"$ZTX_HOME/PLCIF.INI"
  fi
fi

# Inspection mode: the inspection bars of every sensor window, and the
# results database the procedures write to (the tests' fixture, made by the
# sqlite3 shell once).
if [[ ${ZTX_DEMO_INSPECTION:-0} == 1 ]]; then
  demo_ini_set "$ZTX_HOME/PendrixZTX.INI" Inspection InspectionFlag 1
  if [[ ! -f "$ZTX_HOME/Vorna.sqlite" ]]; then
    sqlite3 "$ZTX_HOME/Vorna.sqlite" <"$(dirname "${BASH_SOURCE[0]}")/vorna-fixture.sql"
  fi
  printf '[ACCESS]\r\nFILE=%s\r\nDRIVER=SQLite3\r\n' "$ZTX_HOME/Vorna.sqlite" >"$ZTX_HOME/ACCESS.INI"
fi

# The multi-alarm judgement: MultiAlarmFlag=1 in [PLC]. The program reads
# the flag only while PlcFlag is set, so it needs the PLC too.
if [[ ${ZTX_DEMO_MULTIALARM:-0} == 1 && ${ZTX_DEMO_PLC:-0} == 1 ]]; then
  demo_ini_set "$ZTX_HOME/PendrixZTX.INI" PLC MultiAlarmFlag 1
fi

# A plant that measures by itself: the automatic measurement of every sensor
# window in Remote mode, on a chamber that the simulator pumps down and vents
# in turn (gauge at 3.0 V, 0.36 Pa, then at 4.5 V, 5.3 Pa, on the default
# gauge kind 2). Below the start pressure (1.0 Pa) for MesDelayTime seconds a
# run starts; above the end pressure (1.6 Pa) it stops and its files are
# written to the sensor's data folder, and the next pump-down starts again.
# demo_sim_args holds what the simulator must be started with for it.
demo_sim_args=()
if [[ ${ZTX_DEMO_AUTO:-0} == 1 ]]; then
  demo_ini_set "$ZTX_HOME/PendrixZTX.INI" AutoMeasure AutoMesFlag 1
  # A Trend recipe in Pa (Remote runs hand pressures to the plant), a record
  # a second: 20 channels at 50 ms.
  demo_ini_set "$ZTX_HOME/PendrixZTX.INI" RCP Rcp62 "Auto Trend 1-20,1,2,1,20,0,70,1"
  for n in "${demo_sensor_numbers[@]}"; do
    demo_ini_set "$ZTX_PROFILE" "Sensor$n" Recipe 62
    demo_ini_set "$ZTX_PROFILE" "Sensor$n" RcpTrend 62
  done
  # The control units were left with filament and SEM on, as a plant leaves
  # them; Remote mode keeps FIL in the plant's hands.
  demo_sim_args+=(--set "powers on")
  # With the PLC link the plant's measurement request starts and stops the
  # runs, not the chamber's pressure.
  [[ ${ZTX_DEMO_PLC:-0} == 1 ]] || demo_sim_args+=(--set "gauge-cycle 3.0 4.5 ${ZTX_DEMO_AUTO_PERIOD:-30}")
fi

# The host computer on COM<port>: HostCOMFlag=1 and PORT=<port> in [REMOTECOM].
demo_home_host() {
  demo_ini_set "$ZTX_HOME/PendrixZTX.INI" REMOTECOM HostCOMFlag 1
  demo_ini_set "$ZTX_HOME/PendrixZTX.INI" REMOTECOM PORT "$1"
}

# The EDPMS client pointed at a host on 127.0.0.1:<port>.
demo_home_edpms() {
  demo_ini_set "$ZTX_HOME/PendrixZTX.INI" EDPMS EdpmsFlag 1
  demo_ini_set "$ZTX_HOME/PendrixZTX.INI" EDPMS SvrIpAddress 127.0.0.1
  demo_ini_set "$ZTX_HOME/PendrixZTX.INI" EDPMS SvrPortNo "$1"
}
