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
#   ZTX_DEMO_AUTO=1   the windows measure by themselves: automatic measurement in
#                     Remote mode on a simulated chamber pumped down and vented
#                     every ZTX_DEMO_AUTO_PERIOD seconds (default 30); each run
#                     starts below the start pressure, is saved to
#                     $ZTX_HOME/S<n>/ when the pressure rises, and starts again
#   ZTX_DEMO_MULTIALARM=1 MultiAlarmFlag=1 in [PLC] too (needs ZTX_DEMO_PLC=1):
#                     the multi-alarm lamps and, in a Trend recipe's editor,
#                     the five-page "Error & Warning Output Setting" sheet
#   ZTX_DEMO_INSPECTION=1 inspection mode: each sensor window has the inspection
#                     tool bar and bar; results go to $ZTX_HOME/Vorna.sqlite
#                     (table Vorna, a row of Access ID 12)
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
SENSORS=${ZTX_DEMO_SENSORS:-1-4}
SCENARIO=${ZTX_DEMO_SCENARIO:-normal}
# The program folder, as the operator tours write theirs.
ZTX_DEMO_BUILD=$ROOT/build/demo
source scripts/demo-home.sh

if [[ ${ZTX_DEMO_AUTO:-0} == 1 ]]; then
  echo "automatic measurement: the chamber pumped down and vented every ${ZTX_DEMO_AUTO_PERIOD:-30} s;" \
    "runs saved in $ZTX_HOME/S<n>/"
fi
if [[ ${ZTX_DEMO_BOARDS:-0} == 1 ]]; then
  export ZTX_FAKEAIO_LOG=${ZTX_FAKEAIO_LOG:-$ZTX_HOME/caio-calls.log}
  echo "analog output boards on the fake library: its calls in $ZTX_FAKEAIO_LOG"
fi
if [[ ${ZTX_DEMO_PLC:-0} == 1 ]]; then
  export ZTX_FAKE_PLC_SHM=${ZTX_FAKE_PLC_SHM:-/ztx-demo-plc}
  echo "PLC link on the fake library; its words: ZTX_FAKE_PLC_SHM=$ZTX_FAKE_PLC_SHM" \
    "build/demo/tools/fakeplc/ztx-plcsim watch 1000 40 (sensor 1: values from 1020, mode word 1130)"
fi

if [[ ${ZTX_DEMO_MULTIALARM:-0} == 1 ]]; then
  if [[ ${ZTX_DEMO_PLC:-0} != 1 ]]; then
    echo "ZTX_DEMO_MULTIALARM=1 needs ZTX_DEMO_PLC=1: MultiAlarmFlag is read only with PlcFlag; not set" >&2
  else
    echo "multi-alarm judgement on: a Trend recipe's Pressure warning Setting opens the five-page sheet"
  fi
fi

build/demo/tools/sensorsim/ztx-sensorsim --sensors "$SENSORS" --address 127.0.0.1 \
  --family 0 --highest-mass 100 --scenario "$SCENARIO" --quiet --log "$ZTX_HOME/sensorsim-commands.log" \
  "${demo_sim_args[@]}" &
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
  demo_home_host 2
  echo "host computer on $ZTX_COM2: requests and replies in $HOST_LOG"
fi

# The EDPMS host too: the simulator on a free port, the client pointed at it.
if [[ ${ZTX_DEMO_EDPMS:-0} == 1 ]]; then
  build/demo/tools/edpmssim/ztx-edpmssim --port 0 --log "$ZTX_HOME/edpmssim.log" >"$ZTX_HOME/edpmssim.out" &
  EDPMS_PID=$!
  for _ in $(seq 50); do
    grep -q serving "$ZTX_HOME/edpmssim.out" 2>/dev/null && break
    sleep 0.1
  done
  EDPMS_PORT=$(sed -n 's/^port //p' "$ZTX_HOME/edpmssim.out")
  demo_home_edpms "$EDPMS_PORT"
  echo "EDPMS host simulator on port $EDPMS_PORT; switch a Trend window to Remote to see batches in $ZTX_HOME/edpmssim.log"
fi

# No keyboard to hold Ctrl at start: connect the marked sensors at once.
export ZTX_AUTOSTART=${ZTX_AUTOSTART:-1}
build/demo/PendrixZTX "$@"
