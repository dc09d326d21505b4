#!/usr/bin/env bash
# Installs what is missing, builds in release and starts the program against
# four simulated sensors on loopback.
#
#   ZTX_HOME          program folder of the demo (default build/demo/home)
#   ZTX_DEMO_SENSORS  simulated sensors (default 1-4)
#   ZTX_DEMO_SCENARIO simulator scenario: normal, leak, overpressure, lossy
#   ZTX_DEMO_HOST=1   a simulated host computer (ztx-hostsim) polls sensors 1-4
#                     over the host serial link on COM2, a pseudo-terminal;
#                     its requests and the replies go to $ZTX_HOME/hostsim.log
#   ZTX_DEMO_BOARDS=1 both analog output options on the fake board library,
#                     sensor 1's mass 18 on board-1 output 1 and version-2 CH1;
#                     the library's calls go to $ZTX_HOME/caio-calls.log
#   ZTX_DEMO_EDPMS    1: the EDPMS host simulator too, with the client pointed at it
#   ZTX_DEMO_PLC=1    the PLC link on the fake companion library, direct regime,
#                     with a PLCIF.INI for sensors 1-4 (sensor n's words from
#                     n*1000); watch them with build/demo/tools/fakeplc/ztx-plcsim
#                     and the same ZTX_FAKE_PLC_SHM (default /ztx-demo-plc)
#   ZTX_DEMO_MULTIALARM=1 MultiAlarmFlag=1 in [PLC] too (needs ZTX_DEMO_PLC=1):
#                     the multi-alarm lamps and, in a Trend recipe's editor,
#                     the five-page "Error & Warning Output Setting" sheet
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
bash scripts/install-deps.sh
JOBS=${ZTX_JOBS:-$(nproc)}
cmake -S . -B build/demo -G Ninja -DCMAKE_BUILD_TYPE=Release -DZTX_BUILD_APP=ON \
      -DZTX_BUILD_TESTS=OFF -DZTX_BUILD_BENCH=OFF -DZTX_SANITIZE=OFF -DZTX_FUZZ=OFF >/dev/null
targets=(PendrixZTX ztx-sensorsim ztx-hostsim ztx-edpmssim)
[[ ${ZTX_DEMO_BOARDS:-0} == 1 ]] && targets+=(ztx_fakeaio)
[[ ${ZTX_DEMO_PLC:-0} == 1 ]] && targets+=(fakeplc_Tovash64 ztx-plcsim)
cmake --build build/demo -j "$JOBS" --target "${targets[@]}"

export ZTX_HOME=${ZTX_HOME:-$ROOT/build/demo/home}
export ZTX_PROFILE=${ZTX_PROFILE:-$ZTX_HOME/profile.ini}
SENSORS=${ZTX_DEMO_SENSORS:-1-4}
SCENARIO=${ZTX_DEMO_SCENARIO:-normal}
mkdir -p "$ZTX_HOME"

# Expand "1-4,7" into the sensor numbers.
numbers=()
IFS=',' read -ra ranges <<<"$SENSORS"
for r in "${ranges[@]}"; do
  if [[ $r == *-* ]]; then
    for ((n = ${r%-*}; n <= ${r#*-}; n++)); do numbers+=("$n"); done
  else
    numbers+=("$r")
  fi
done

# First run: point the sensors at loopback and mark them for automatic start.
if [[ ! -f "$ZTX_HOME/PendrixZTX.INI" ]]; then
  {
    printf '[SensorType]\r\nNum=2\r\n'
    printf 'Type00=PDW100,1,1,100,100,1,0,800,100,2000,1,2,100,1,400,1000,1,1,60,1,100,0\r\n'
    printf 'Type01=PDW100,1,1,100,100,1,0,800,100,2000,1,2,100,1,400,1000,1,1,60,1,100,0\r\n'
    printf '[RCP]\r\nRcp60=Scan 1-100,1,1,1,100,2,70,0\r\nRcp61=Trend 1-20,1,2,1,20,2,70,0\r\n'
    printf '[IPADDRESS]\r\n'
    for n in "${numbers[@]}"; do printf 'sSensor%d=127.0.0.1\r\nIpTypeSensor%d=0\r\n' "$n" "$n"; done
  } >"$ZTX_HOME/PendrixZTX.INI"
fi
if [[ ! -f "$ZTX_PROFILE" ]]; then
  for n in "${numbers[@]}"; do printf '[Sensor%d]\r\nType=1\r\nStart=1\r\nCheck=1\r\n' "$n"; done >"$ZTX_PROFILE"
fi

# The analog output boards on the fake board library, found in the program folder.
if [[ ${ZTX_DEMO_BOARDS:-0} == 1 ]]; then
  ln -sf "$ROOT/build/demo/tools/fakeaio/libcaio.so" "$ZTX_HOME/libcaio.so"
  grep -q '^\[AnalogOut\]' "$ZTX_HOME/PendrixZTX.INI" ||
    printf '[AnalogOut]\r\nAnaOutFlag=1\r\n[AnalogOut2]\r\nAnaOut2Flag=1\r\n' >>"$ZTX_HOME/PendrixZTX.INI"
  [[ -f "$ZTX_HOME/AnalogOut.INI" ]] ||
    printf '[Sensor1]\r\nOutFlag=1\r\nOutCHNo=1\r\nOutMassNo=18\r\nOutRange=-9\r\n' >"$ZTX_HOME/AnalogOut.INI"
  [[ -f "$ZTX_HOME/AnalogOut2.INI" ]] ||
    printf '[Ch1]\r\nOutFlag=1\r\nOutMassNo=18\r\n[DegitalOutput]\r\nSignalStatic=1\r\nSignalError=1\r\n' \
      >"$ZTX_HOME/AnalogOut2.INI"
  export ZTX_FAKEAIO_LOG=${ZTX_FAKEAIO_LOG:-$ZTX_HOME/caio-calls.log}
  echo "analog output boards on the fake library: its calls in $ZTX_FAKEAIO_LOG"
fi

# The PLC on the fake companion library, found in the program folder; its
# words live in a shared-memory area that ztx-plcsim reads and pokes.
if [[ ${ZTX_DEMO_PLC:-0} == 1 ]]; then
  ln -sf "$ROOT/build/demo/fakeplc/libTovash64.so" "$ZTX_HOME/libTovash64.so"
  # PlcFlag=1 in [PLC], whatever the file held before; every other line kept.
  awk '
    { sub(/\r$/, "") }
    /^\[/ { if (section == "[PLC]" && !done) { printf "PlcFlag=1\r\n"; done = 1 } section = toupper($0) }
    section == "[PLC]" && tolower($0) ~ /^plcflag[ \t]*=/ { next }
    { printf "%s\r\n", $0 }
    END { if (!done) { if (section != "[PLC]") printf "[PLC]\r\n"; printf "PlcFlag=1\r\n" } }
  ' "$ZTX_HOME/PendrixZTX.INI" >"$ZTX_HOME/PendrixZTX.INI.new"
  mv "$ZTX_HOME/PendrixZTX.INI.new" "$ZTX_HOME/PendrixZTX.INI"
  if [[ ! -f "$ZTX_HOME/PLCIF.INI" ]]; then
    {
      printf '[Configuration]\r\nWATCH_DOC=100\r\n'
      for n in 1 2 3 4; do
        b=$((n * 1000))
        printf '[AddressSensor%d]\r\nBaseAddress=%d\r\nTotalPressAddress=%d\r\nModeAddress=%d\r\n' \
          "$n" "$b" $((b + 110)) $((b + 130))
        printf 'SPAlarmAddress=%d\r\nLocalRemoteAddress=%d\r\nPressAddress=%d\r\n' $((b + 200)) $((b + 131)) $((b + 140))
      done
    } >"$ZTX_HOME/PLCIF.INI"
  fi
  export ZTX_FAKE_PLC_SHM=${ZTX_FAKE_PLC_SHM:-/ztx-demo-plc}
  echo "PLC link on the fake library; its words: ZTX_FAKE_PLC_SHM=$ZTX_FAKE_PLC_SHM" \
    "build/demo/tools/fakeplc/ztx-plcsim watch 1000 40 (sensor 1: values from 1020, mode word 1130)"
fi

# The multi-alarm judgement: MultiAlarmFlag=1 in [PLC], every other line
# kept. The program reads the flag only while PlcFlag is set.
if [[ ${ZTX_DEMO_MULTIALARM:-0} == 1 ]]; then
  if [[ ${ZTX_DEMO_PLC:-0} != 1 ]]; then
    echo "ZTX_DEMO_MULTIALARM=1 needs ZTX_DEMO_PLC=1: MultiAlarmFlag is read only with PlcFlag; not set" >&2
  else
    awk '
      { sub(/\r$/, "") }
      /^\[/ { if (section == "[PLC]" && !done) { printf "MultiAlarmFlag=1\r\n"; done = 1 } section = toupper($0) }
      section == "[PLC]" && tolower($0) ~ /^multialarmflag[ \t]*=/ { next }
      { printf "%s\r\n", $0 }
      END { if (!done) { if (section != "[PLC]") printf "[PLC]\r\n"; printf "MultiAlarmFlag=1\r\n" } }
    ' "$ZTX_HOME/PendrixZTX.INI" >"$ZTX_HOME/PendrixZTX.INI.new"
    mv "$ZTX_HOME/PendrixZTX.INI.new" "$ZTX_HOME/PendrixZTX.INI"
    echo "multi-alarm judgement on: a Trend recipe's Pressure warning Setting opens the five-page sheet"
  fi
fi

build/demo/tools/sensorsim/ztx-sensorsim --sensors "$SENSORS" --address 127.0.0.1 \
  --family 0 --highest-mass 100 --scenario "$SCENARIO" --quiet --log "$ZTX_HOME/sensorsim-commands.log" &
SIM_PID=$!
HOST_PID=
EDPMS_PID=
trap 'kill "$SIM_PID" $HOST_PID $EDPMS_PID 2>/dev/null || true' EXIT
sleep 0.3

if [[ ${ZTX_DEMO_HOST:-0} == 1 ]]; then
  # The host computer on its own pseudo-terminal pair: its first line names
  # the end the workstation opens as COM2.
  HOST_LOG=$ZTX_HOME/hostsim.log
  build/demo/tools/hostsim/ztx-hostsim --sensors 1-4 --interval-ms 1000 >"$HOST_LOG" 2>&1 &
  HOST_PID=$!
  for _ in $(seq 50); do [[ -s "$HOST_LOG" ]] && break; sleep 0.1; done
  export ZTX_COM2=$(head -n 1 "$HOST_LOG")
  # HostCOMFlag=1 and PORT=2 in [REMOTECOM], whatever the file held before.
  awk '/^\[/ { if (inside) { printf "HostCOMFlag=1\r\nPORT=2\r\n"; done = 1 }
              inside = tolower($0) ~ /^\[remotecom\]/ }
       inside && tolower($0) ~ /^(hostcomflag|port)[ \t]*=/ { next }
       { print }
       END { if (!done) { if (!inside) printf "[REMOTECOM]\r\n"; printf "HostCOMFlag=1\r\nPORT=2\r\n" } }' \
      "$ZTX_HOME/PendrixZTX.INI" >"$ZTX_HOME/PendrixZTX.INI.new"
  mv "$ZTX_HOME/PendrixZTX.INI.new" "$ZTX_HOME/PendrixZTX.INI"
  echo "host computer on $ZTX_COM2: requests and replies in $HOST_LOG"
fi

# The EDPMS host too: the simulator on a free port, the client pointed at it
# ([EDPMS] "EdpmsFlag", "SvrIpAddress" and "SvrPortNo"; every other line kept).
if [[ ${ZTX_DEMO_EDPMS:-0} == 1 ]]; then
  build/demo/tools/edpmssim/ztx-edpmssim --port 0 --log "$ZTX_HOME/edpmssim.log" >"$ZTX_HOME/edpmssim.out" &
  EDPMS_PID=$!
  for _ in $(seq 50); do
    grep -q serving "$ZTX_HOME/edpmssim.out" 2>/dev/null && break
    sleep 0.1
  done
  EDPMS_PORT=$(sed -n 's/^port //p' "$ZTX_HOME/edpmssim.out")
  awk -v port="$EDPMS_PORT" '
    function keys() { printf "EdpmsFlag=1\r\nSvrIpAddress=127.0.0.1\r\nSvrPortNo=%s\r\n", port }
    { sub(/\r$/, "") }
    /^\[/ { section = toupper($0) }
    section == "[EDPMS]" && /^(EdpmsFlag|SvrIpAddress|SvrPortNo)[ \t]*=/ { next }
    { printf "%s\r\n", $0 }
    $0 ~ /^\[/ && section == "[EDPMS]" && !done { keys(); done = 1 }
    END { if (!done) { printf "[EDPMS]\r\n"; keys() } }
  ' "$ZTX_HOME/PendrixZTX.INI" >"$ZTX_HOME/PendrixZTX.INI.new"
  mv "$ZTX_HOME/PendrixZTX.INI.new" "$ZTX_HOME/PendrixZTX.INI"
  echo "EDPMS host simulator on port $EDPMS_PORT; switch a Trend window to Remote to see batches in $ZTX_HOME/edpmssim.log"
fi

# No keyboard to hold Ctrl at start: connect the marked sensors at once.
export ZTX_AUTOSTART=${ZTX_AUTOSTART:-1}
build/demo/PendrixZTX "$@"
