import { useMemo, useState } from "react";
import { useMenusWithRecipe } from "@/entities/daily-menu";
import { AGE_GROUP_LABEL, AGE_GROUPS, useRecipes, type AgeGroup } from "@/entities/recipe";
import { AKG_COMPLIANCE_THRESHOLD } from "@/shared/constants/akg";
import { startOfLocalDay, weekStartOf } from "@/shared/lib/local-date";
import { roundHalfUp } from "@/shared/lib/round";
import { Card, ErrorCard, Select } from "@/shared/ui";
import { Screen } from "@/widgets/app-shell";
import { ProfileCard } from "./ProfileCard";
import { ScoreRing } from "./ScoreRing";
import { TrendCard, VarietyCard } from "./WeekCards";
import {
  chosenRecipe,
  dayScores,
  largestDeficit,
  proteinVariety,
  recipeProfile,
  weekMenus,
  weekSummary,
} from "./model";
import "./lab.css";

export default function NutritionLabPage() {
  const menus = useMenusWithRecipe();
  const recipes = useRecipes();
  const [group, setGroup] = useState<AgeGroup>("SD");
  const [recipeId, setRecipeId] = useState<string | null>(null);
  // Today is the day the screen was opened.
  const [today] = useState(() => startOfLocalDay(new Date()));
  const monday = useMemo(() => weekStartOf(today), [today]);

  const week = useMemo(() => weekMenus(menus.data ?? [], monday), [menus.data, monday]);
  const days = useMemo(() => dayScores(week, monday, group), [week, monday, group]);
  const summary = weekSummary(days);
  const variety = useMemo(() => proteinVariety(menus.data ?? [], today), [menus.data, today]);

  const list = recipes.data ?? [];
  const recipe = chosenRecipe(list, recipeId);
  const profile = recipe ? recipeProfile(recipe, group) : [];
  const deficit = largestDeficit(profile);
  const label = AGE_GROUP_LABEL[group];
  const none = summary.scored === 0;
  const tone = summary.meets ? "good" : "warn";

  return (
    <Screen
      title="Lab Gizi & Analisis AKG"
      breadcrumb={["Insight", "Lab Gizi"]}
      subtitle={`Validasi gizi mingguan terhadap AKG ${label} · Permenkes 28/2019`}
      actions={
        <Select
          aria-label="Kelompok umur"
          className="lab-group"
          value={group}
          onChange={(e) => setGroup(e.target.value as AgeGroup)}
        >
          {AGE_GROUPS.map((g) => (
            <option key={g} value={g}>
              Target: {AGE_GROUP_LABEL[g]}
            </option>
          ))}
        </Select>
      }
    >
      <div className="lab-page">
        {(menus.isError || recipes.isError) && (
          <ErrorCard title="Gagal memuat data gizi" error={menus.error ?? recipes.error} page />
        )}
        <Card className={`lab-summary lab-summary--${tone}`} data-testid="lab-summary">
          <ScoreRing score={summary.score} good={summary.meets} />
          <div className="lab-summary__text">
            <h2 className="lab-summary__title">
              {none
                ? "Belum ada menu minggu ini"
                : summary.meets
                  ? "Pemenuhan AKG memenuhi target"
                  : "Pemenuhan AKG di bawah target"}
            </h2>
            <p className="lab-summary__line" data-testid="lab-summary-line">
              {none
                ? "Tambah menu di Perencanaan Menu untuk lihat analisis lengkap."
                : `${summary.passing} dari ${summary.scored} hari memenuhi minimum ${AKG_COMPLIANCE_THRESHOLD}% AKG` +
                  (deficit && deficit.percent < 90
                    ? ` · Defisit terbesar (resep dipilih): ${deficit.name} ${roundHalfUp(deficit.percent)}%`
                    : "")}
            </p>
          </div>
          <div className="lab-summary__figures">
            <div className="lab-figure" data-testid="lab-pass-days">
              <span className="lab-figure__value num">
                {summary.passing}/{summary.scored === 0 ? "—" : summary.scored}
              </span>
              <span className="lab-figure__caption">hari lulus</span>
            </div>
            <div className="lab-figure" data-testid="lab-kinds">
              <span className="lab-figure__value num">{variety.kinds}/6</span>
              <span className="lab-figure__caption">jenis protein</span>
            </div>
            <div className="lab-figure">
              <span className="lab-figure__value num">{list.length}</span>
              <span className="lab-figure__caption">resep aktif</span>
            </div>
          </div>
        </Card>
        <div className="lab-grid">
          <ProfileCard
            loading={recipes.isPending}
            recipes={list}
            recipe={recipe}
            onChoose={setRecipeId}
            groupLabel={label}
            rows={profile}
            deficit={deficit}
          />
          <div className="lab-grid__side">
            <TrendCard loading={menus.isPending} days={days} summary={summary} />
            <VarietyCard rows={variety.rows} kinds={variety.kinds} />
          </div>
        </div>
      </div>
    </Screen>
  );
}
