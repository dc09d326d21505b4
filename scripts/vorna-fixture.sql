-- The inspection results table as the inspection procedures write it: the
-- row ID and the 34 columns of the total-pressure correction, the
-- sensitivity check, the background and the local check. The tests and
-- the demo make their database files from this.
CREATE TABLE Vorna (
  "ID" INTEGER PRIMARY KEY,
  "全圧補正_IG指示値" REAL,
  "全圧補正_初期TP値" REAL,
  "全圧値補正_CO値" INTEGER,
  "全圧値補正_TP値" REAL,
  "感度確認/FC_400uA" REAL,
  "感度確認/SEM_400uA_5e-7A以上" REAL,
  "感度確認/SEM_400uA_-1kV以内" REAL,
  "感度確認/FC_100uA" REAL,
  "感度確認/SEM_100uA_5e-7A以上" REAL,
  "感度確認/SEM_100uA_-1kV以内" REAL,
  "感度確認/FC_FIL2_5e-11A以上" REAL,
  "感度確認/SEM_FIL2_2,5e-6A以上" REAL,
  "感度確認/SEM_FIL2_-1,5kV以内" REAL,
  "感度確認/FC_FIL1_5e-11A以上" REAL,
  "感度確認/SEM_FIL1_2,5e-6A以上" REAL,
  "感度確認/SEM_FIL1_-1,5kV以内" REAL,
  "感度確認/FC_FIL2_1mA_1,25e-9A以上" REAL,
  "感度確認/FC_FIL2_500uA_6,25e-10A以上" REAL,
  "感度確認/SEM_FIL2_500uA_6,25e-6A以上" REAL,
  "感度確認/SEM_FIL2_500uA_-1,5kV以内" REAL,
  "感度確認/FC_FIL1_1mA_1,25e-9A以上" REAL,
  "感度確認/FC_FIL1_500uA_6,25e-10A以上" REAL,
  "感度確認/SEM_FIL1_500uA_,6,25e-6A以上" REAL,
  "感度確認/SEM_FIL1_500uA_-1,5kV以内" REAL,
  "感度確認/FC_10uA_,5e-12A以上" REAL,
  "感度確認/SEM_10uA_5e-8A以上" REAL,
  "感度確認/SEM_10uA_-1,5kV以内" REAL,
  "DCAMP-OFFSET/BG_FC" REAL,
  "DCAMP-OFFSET/BG_SEM" REAL,
  "5種/He_トレンド" REAL,
  "5種/H2O_トレンド" REAL,
  "5種/N2_トレンド" REAL,
  "5種/O2_トレンド" REAL,
  "5種/ANY_トレンド" REAL
);
INSERT INTO Vorna ("ID") VALUES (12);
