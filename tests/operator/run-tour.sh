#!/usr/bin/env bash
# Runs one operator tour:  run-tour.sh NAME INDEX BUILD_DIR OPERATOR
#
# Writes a fresh program folder with the demo's own writer, starts
# ztx-sensorsim on this tour's ports, runs the operator program with the
# tour and checks its exit status and the verdict the tour wrote. The
# program folder and the pictures stay under BUILD_DIR/tests/operator for a
# person to look at.
set -uo pipefail
NAME=$1 INDEX=$2 BUILD=$3 OPERATOR=$4
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
OUT=$BUILD/tests/operator
export ZTX_HOME=$OUT/homes/$NAME
export ZTX_PROFILE=$ZTX_HOME/profile.ini
export ZTX_TOUR_OUT=$OUT/pictures
rm -rf "$ZTX_HOME" "$ZTX_TOUR_OUT/$NAME"
mkdir -p "$ZTX_HOME" "$ZTX_TOUR_OUT/$NAME"

# Ports above the ones other tests pick and above the system's ephemeral
# range: the tour's index picks them within a block, and the build folder
# picks the block, so two checkouts running their tours at once on one
# machine stay apart. A block whose ports are taken is left for the next.
PORT_BLOCK=$(($(printf '%s' "$BUILD" | cksum | cut -d' ' -f1) % 7))
set_ports() {
  export ZTX_DEMO_LOCAL_PORT=$((61000 + PORT_BLOCK * 600 + INDEX * 20))
  export ZTX_DEMO_REMOTE_PORT=$((ZTX_DEMO_LOCAL_PORT + 10))
}
set_ports
export ZTX_DEMO_BUILD=$BUILD
export ZTX_FAKE_PLC_SHM=/ztx-tour-$NAME-$$
SENSORS=1-4
SCENARIO=normal
SIM_SET=()
ARGS=()
case $NAME in
  open-file | recipe-kind | commands | settings | trend-sheet | maintenance | control-panel | mass-calibration) SENSORS=1 ;;
  print) SENSORS=1-2 ;;
  # A plant's PLC runs the measurement: the automatic measurement on, its
  # Trend recipe in Pa.
  plc-lots)
    SENSORS=1
    export ZTX_DEMO_PLC=1 ZTX_DEMO_AUTO=1
    export ZTX_TOUR_PLCSIM=$BUILD/tools/fakeplc/ztx-plcsim
    ;;
  # Automatic Remote operation: the PLC's request words run sensor 1.
  plant)
    SENSORS=1
    export ZTX_DEMO_PLC=1
    export ZTX_TOUR_PLCSIM=$BUILD/tools/fakeplc/ztx-plcsim
    # The tour silences the sensor and lets it answer again through this file.
    export ZTX_TOUR_SIMCONTROL=$ZTX_HOME/sim-control.txt
    SIM_SET=(--control "$ZTX_TOUR_SIMCONTROL")
    # The exit's steps, each named on the program's error output.
    export QT_LOGGING_RULES="ztx.app.debug=true"
    ;;
  # The plant's requests while the run's CSV box is open.
  plant-boxes)
    SENSORS=1
    export ZTX_DEMO_PLC=1
    export ZTX_TOUR_PLCSIM=$BUILD/tools/fakeplc/ztx-plcsim
    export QT_LOGGING_RULES="ztx.app.debug=true"
    ;;
  # The multi-alarm judgement of a PLC installation: a Trend recipe's
  # "Setting" opens the five-page threshold sheet.
  threshold-sheet)
    SENSORS=1
    export ZTX_DEMO_PLC=1 ZTX_DEMO_MULTIALARM=1
    ;;
  # Inspection mode with its results database.
  inspection)
    SENSORS=1
    export ZTX_DEMO_INSPECTION=1
    ;;
  # The unit's calibration replies scripted: the ion current of the
  # calibration mass at the recipe's target, a total pressure the FC check
  # passes.
  sensitivity)
    SENSORS=1
    SIM_SET=(--set "sensor 1 current 28 1e-10" --set "sensor 1 total-pressure 1e-4")
    ;;
  # The He calibration's pass needs a steady He current: no noise, and He
  # at the pressure that gives 0.8 % above the day's target current
  # (1.00E-08 A x 0.9997805) at SEM setting 50 on the SEM, so one step
  # down crosses it.
  he-calibration)
    SENSORS=1
    SIM_SET=(--set "sensor 1 noise 0" --set "sensor 1 pressure 4 1.78289e-6")
    ;;
  # Sensor 1's pressure rises from 30 s on (its run goes by then) over the
  # T.P. interlock; sensor 2 leaks helium and reports an RF error from 30 s on.
  device-alarms)
    SENSORS=1-2
    SIM_SET=(--set "at 30 sensor 1 scenario overpressure" --set "sensor 2 scenario leak"
             --set "at 30 sensor 2 error-bits 4")
    ;;
esac
export ZTX_DEMO_SENSORS=$SENSORS
case $NAME in
  # No sensor marked for the automatic start: the operator connects it (the
  # settings tour first uses the main window's own Setting menu).
  commands | settings) printf '[Sensor1]\r\nType=1\r\nStart=0\r\nCheck=1\r\n' >"$ZTX_PROFILE" ;;
  # Its Trend recipe downloaded at the connection: Remote operation offers
  # no recipe choice.
  plant | plant-boxes) printf '[Sensor1]\r\nType=1\r\nStart=1\r\nCheck=1\r\nRecipe=61\r\n' >"$ZTX_PROFILE" ;;
  # The Trend recipe's window, whose Display sheet the tour drives.
  trend-sheet) printf '[Sensor1]\r\nType=1\r\nStart=1\r\nCheck=1\r\nRecipe=61\r\nRcpTrend=61\r\n' >"$ZTX_PROFILE" ;;
  # The Trend recipe of masses 1 to 5 in A at the connection, on the SEM
  # (switched on with the filament) at setting 50.
  he-calibration)
    printf '[Sensor1]\r\nType=1\r\nStart=1\r\nCheck=1\r\nRecipe=65\r\nRcpTrend=65\r\nCollector=0\r\nFILButton=7\r\nSEMHV=50\r\n' \
      >"$ZTX_PROFILE"
    ;;
esac
source "$ROOT/scripts/demo-home.sh"
case $NAME in
  # An installation that lost one data folder: the run makes it.
  runs) rm -rf "$ZTX_HOME/S2" ;;
  # The automatic mass calibration sweeps the sensor's whole range: an
  # Analog recipe of masses 1 to 100 beside the demo's 1 to 50.
  mass-calibration) demo_ini_set "$ZTX_HOME/PendrixZTX.INI" RCP Rcp65 "Analog 1-100,1,3,1,100,2,70,0" ;;
  # The He sensitivity calibration on (HeProofFlag) for sensor 1, its six
  # start hours twelve hours away so only "Calibrate now" starts a pass,
  # the initial value set today.
  he-calibration)
    demo_ini_set "$ZTX_HOME/PendrixZTX.INI" RCP Rcp65 "He Trend 1-5,1,2,1,5,0,70,0"
    demo_ini_set "$ZTX_HOME/PendrixZTX.INI" HeProof HeProofFlag 1
    away=$(((10#$(date +%H) + 12) % 24))
    {
      printf '[Sensor1]\r\nSemAdjFlag=1\r\nInitialIon=1.00E-08\r\nSetDate=%s\r\n' "$(date +%Y/%m/%d)"
      for k in 1 2 3 4 5 6; do printf 'SemAdjTime%d=%d\r\n' "$k" "$away"; done
    } >"$ZTX_HOME/HeProof.INI"
    ;;
  # Sensor 1's device alarm word at 1150; a host computer (ztx-hostsim on a
  # pseudo-terminal, COM2 here) asks for sensor 1's data twice a second.
  plant)
    demo_ini_set "$ZTX_HOME/PendrixZTX.INI" AutoMeasure AutoMesFlag 1
    demo_ini_set "$ZTX_HOME/PLCIF.INI" AddressSensor1 ZomelAlarmAddress 1150
    export ZTX_TOUR_HOSTSIM_OUT=$ZTX_HOME/hostsim.out
    "$BUILD/tools/hostsim/ztx-hostsim" --sensors 1 --interval-ms 500 --reply-ms 400 --start-delay-ms 3000 \
      >"$ZTX_TOUR_HOSTSIM_OUT" 2>&1 &
    HOST_PID=$!
    for _ in $(seq 100); do
      [[ -s $ZTX_TOUR_HOSTSIM_OUT ]] && break
      sleep 0.05
    done
    export ZTX_COM2=$(head -n 1 "$ZTX_TOUR_HOSTSIM_OUT")
    demo_ini_set "$ZTX_HOME/PendrixZTX.INI" REMOTECOM HostCOMFlag 1
    demo_ini_set "$ZTX_HOME/PendrixZTX.INI" REMOTECOM PORT 2
    ;;
  # The automatic CSV saving into a folder that is not there.
  plant-boxes)
    demo_ini_set "$ZTX_HOME/PendrixZTX.INI" AutoMeasure AutoMesFlag 1
    demo_ini_set "$ZTX_HOME/PendrixZTX.INI" AUTO_CSV_SAVE Auto_CSV_Save_Flag 1
    demo_ini_set "$ZTX_HOME/PendrixZTX.INI" AUTO_CSV_SAVE Auto_CSV_Save_Path "$ZTX_HOME/CSV-not-there/"
    ;;
  # Sensor 1's lot ID in the PLC's text words from 1300, its request words
  # from 5000 (measurement request of sensor 1 at 5001), and the CSV twins
  # of every run file in the program folder's CSV.
  plc-lots)
    printf '[OptionSensor1]\r\nLotId_Flag=1\r\n[Lot_Glass_ID]\r\nLot_Glass_ID_Enable=1\r\nLotIDStrAddress1=1300\r\n' \
      >>"$ZTX_HOME/PLCIF.INI"
    demo_ini_set "$ZTX_PROFILE" General PlcAdr 5000
    demo_ini_set "$ZTX_HOME/PendrixZTX.INI" AUTO_CSV_SAVE Auto_CSV_Save_Flag 1
    demo_ini_set "$ZTX_HOME/PendrixZTX.INI" AUTO_CSV_SAVE Auto_CSV_Save_Path "$ZTX_HOME/CSV/"
    mkdir -p "$ZTX_HOME/CSV"
    ;;
esac

SIM_OUT=$ZTX_HOME/sensorsim.out
PIDS=()
[[ -n ${HOST_PID:-} ]] && PIDS+=("$HOST_PID")
stop_started() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${PIDS[@]}"; do wait "$pid" 2>/dev/null; done
  # The fake PLC's shared area of this run only.
  rm -f "/dev/shm$ZTX_FAKE_PLC_SHM"
}
trap stop_started EXIT
for _attempt in $(seq 7); do
  "$BUILD/tools/sensorsim/ztx-sensorsim" --sensors "$SENSORS" --address 127.0.0.1 \
    --remote-base "$ZTX_DEMO_REMOTE_PORT" --local-base "$ZTX_DEMO_LOCAL_PORT" --family 0 --highest-mass 100 \
    --scenario "$SCENARIO" "${SIM_SET[@]}" "${demo_sim_args[@]}" --quiet --log "$ZTX_HOME/sensorsim-commands.log" >"$SIM_OUT" 2>&1 &
  SIM_PID=$!
  PIDS+=("$SIM_PID")
  for _ in $(seq 200); do
    grep -q serving "$SIM_OUT" 2>/dev/null && break
    kill -0 "$SIM_PID" 2>/dev/null || break
    sleep 0.05
  done
  grep -q serving "$SIM_OUT" && break
  grep -q "cannot listen" "$SIM_OUT" || break
  # Another run holds these ports: the next block, in the settings too.
  wait "$SIM_PID" 2>/dev/null
  PORT_BLOCK=$(((PORT_BLOCK + 1) % 7))
  set_ports
  demo_ini_set "$ZTX_HOME/PendrixZTX.INI" IPADDRESS LocalPortBase "$ZTX_DEMO_LOCAL_PORT"
  demo_ini_set "$ZTX_HOME/PendrixZTX.INI" IPADDRESS RemotePortBase "$ZTX_DEMO_REMOTE_PORT"
done
if ! grep -q serving "$SIM_OUT"; then
  echo "the simulator did not serve:"; cat "$SIM_OUT"; exit 1
fi

# No keyboard to hold Ctrl at start: the marked sensors connect at once.
run_operator() {
  local tour=$1
  shift
  ZTX_AUTOSTART=1 ZTX_TOUR=$tour QT_QPA_PLATFORM=offscreen timeout -k 10 260 "$OPERATOR" "$@" \
    2>"$ZTX_HOME/$tour-stderr.log" &
  local pid=$!
  PIDS+=("$pid")
  wait "$pid"
  local rc=$?
  local verdict=$ZTX_TOUR_OUT/$tour/verdict.txt
  echo "== $tour: exit status $rc; $verdict:"
  cat "$verdict" 2>/dev/null || echo "(no verdict written)"
  [[ $rc == 0 ]] || { echo "== $tour: the program's error output ends:"; tail -n 40 "$ZTX_HOME/$tour-stderr.log"; }
  [[ $rc == 0 ]] && grep -q '^VERDICT PASS$' "$verdict" 2>/dev/null
}

# The keys a tour's dialogs changed that the program writes at exit:
# check_keys_on_disk TOUR FILE "SECTION KEY VALUE"...
check_keys_on_disk() {
  local tour=$1 ini=$2 failed=0
  shift 2
  for w in "$@"; do
    read -r section key value <<<"$w"
    got=$(awk -v want="[${section^^}]" -v key="$key" '
      { sub(/\r$/, "") } /^\[/ { s = toupper($0) } s == want && index($0, key "=") == 1 { print substr($0, length(key) + 2) }
    ' "$ini")
    if [[ $got == "$value" ]]; then
      echo "== $tour: [$section] $key=$got after the exit"
    else
      echo "FAIL $tour: [$section] $key is \"$got\" after the exit, not $value"
      failed=1
    fi
  done
  return $failed
}

# The settings tour: sensor 2 on its variable address, the sensor log on
# with a 12.5 MB folder.
check_settings_on_disk() {
  check_keys_on_disk settings "$ZTX_HOME/PendrixZTX.INI" "IPADDRESS IpTypeSensor2 1" "QMASSLOG QLogFlag 1" \
    "QMASSLOG QLogDirSize 12500000"
}

# The trend-sheet tour's OK: the bar graph of sensor 1 shown with the bars
# of Ch1 and Ch3, and Ch3's new colour.
check_trend_sheet_on_disk() {
  check_keys_on_disk trend-sheet "$ZTX_PROFILE" "Sensor1 BarinTrendCh0 1" "Sensor1 BarinTrendCh1 1" \
    "Sensor1 BarinTrendCh3 1" "Color ch3 0x563412"
}

# Every step of the program's exit ran, in its order, after the tour ended.
check_exit_steps() {
  local err=$ZTX_HOME/$1-stderr.log missing=()
  local steps=(main-frame-destroy plc-stop plc-log-delete companions-close host-link-close boards-reset
               alarm-log-delete settings-save)
  for s in "${steps[@]}"; do
    grep -q "step $s\b" "$err" || missing+=("$s")
  done
  if ((${#missing[@]})); then
    echo "FAIL $1: exit steps not run: ${missing[*]}"
    return 1
  fi
  echo "== $1: every exit step ran (${steps[*]})"
}

status=0
started=$(date +%s)
run_operator "$NAME" "${ARGS[@]}" || status=1
case $NAME in
  plant | plant-boxes) check_exit_steps "$NAME" || status=1 ;;
  settings) check_settings_on_disk || status=1 ;;
  trend-sheet) check_trend_sheet_on_disk || status=1 ;;
  # The same run's file on the command line of a new start.
  open-file)
    file=$(ls "$ZTX_HOME"/S1/S1_*.zt? 2>/dev/null | head -n 1)
    if [[ -z $file ]]; then
      echo "FAIL open-file-cmdline: the first start kept no data file in $ZTX_HOME/S1"
      status=1
    else
      run_operator open-file-cmdline "$file" || status=1
    fi
    ;;
esac
echo "== $NAME took $(($(date +%s) - started)) s; program folder $ZTX_HOME, pictures $ZTX_TOUR_OUT/$NAME"
exit $status
