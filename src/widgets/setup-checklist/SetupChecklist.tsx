import { useEffect, useState } from "react";
import { Link, type LinkProps } from "@tanstack/react-router";
import { ArrowRight, Check, ChevronRight, X } from "lucide-react";
import { useIngredients } from "@/entities/ingredient";
import { useRecipes } from "@/entities/recipe";
import { useSchools } from "@/entities/sekolah";
import { DEMO_SPPG_CODE, useSppgProfile } from "@/entities/sppg";
import { useStaffList } from "@/entities/staff";
import { useSuppliers } from "@/entities/supplier";
import { STORAGE_KEYS } from "@/shared/constants";
import { cn } from "@/shared/lib/cn";
import { STEPS, decideChecklist, doneSteps, progressOf, type SetupFacts } from "./model";
import "./setup-checklist.css";

function readDismissed(): boolean {
  try {
    return localStorage.getItem(STORAGE_KEYS.setupChecklistDismissed) === "true";
  } catch {
    return false;
  }
}

function storeDismissed() {
  try {
    localStorage.setItem(STORAGE_KEYS.setupChecklistDismissed, "true");
  } catch {
    // Hidden for this visit only then.
  }
}

/** Six basic set-up steps for a unit that starts without demo data. */
export function SetupChecklist() {
  const profile = useSppgProfile();
  const [dismissed, setDismissed] = useState(readDismissed);
  // Hidden for good once dismissed, and while the demo unit is in use: then the five lists
  // are not read at all.
  if (dismissed || !profile.isSuccess || profile.data?.code === DEMO_SPPG_CODE) return null;
  return <SetupSteps profile={profile} dismissed={dismissed} setDismissed={setDismissed} />;
}

function SetupSteps({
  profile,
  dismissed,
  setDismissed,
}: {
  profile: ReturnType<typeof useSppgProfile>;
  dismissed: boolean;
  setDismissed: (dismissed: boolean) => void;
}) {
  const schools = useSchools();
  const suppliers = useSuppliers();
  const staff = useStaffList();
  const ingredients = useIngredients();
  const recipes = useRecipes();

  const loaded = [profile, schools, suppliers, staff, ingredients, recipes].every((q) => q.isSuccess);
  const facts: SetupFacts = {
    profileCode: profile.data?.code ?? null,
    schools: schools.data?.length ?? 0,
    suppliers: suppliers.data?.length ?? 0,
    staff: staff.data?.length ?? 0,
    ingredients: ingredients.data?.length ?? 0,
    recipes: recipes.data?.length ?? 0,
  };
  const decision = loaded ? decideChecklist(facts, DEMO_SPPG_CODE, dismissed) : null;

  // Once complete it stays hidden for good, even if a step is undone later.
  useEffect(() => {
    if (decision !== "complete") return;
    if (!readDismissed()) storeDismissed();
    setDismissed(true);
  }, [decision, setDismissed]);

  if (decision !== "show") return null;

  const done = doneSteps(facts);
  const doneCount = STEPS.filter((s) => done[s.key]).length;
  const hide = () => {
    storeDismissed();
    setDismissed(true);
  };

  return (
    <section className="setup" aria-label="Setup Awal">
      <div className="setup__head">
        <div>
          <h3 className="setup__title display">
            Setup Awal · <span className="num">{doneCount}/6</span>
          </h3>
          <p className="setup__sub">Lengkapi setup dasar supaya app siap dipakai produksi</p>
        </div>
        <button
          type="button"
          className="setup__close"
          aria-label="Tutup setup checklist"
          title="Sembunyikan permanent (clear localStorage untuk munculkan lagi)"
          onClick={hide}
        >
          <X size={14} aria-hidden="true" />
        </button>
      </div>
      <div
        className="setup__bar"
        role="progressbar"
        aria-valuenow={progressOf(doneCount)}
        aria-valuemin={0}
        aria-valuemax={100}
      >
        <div className="setup__fill" style={{ width: `${progressOf(doneCount)}%` }} />
      </div>
      <ul className="setup__steps">
        {STEPS.map((s) => (
          <li key={s.key}>
            <Link
              to={s.to as LinkProps["to"]}
              className={cn("setup__step", done[s.key] && "is-done")}
              data-step={s.key}
            >
              <span className="setup__tick" aria-hidden="true">
                {done[s.key] && <Check size={12} strokeWidth={3} />}
              </span>
              <span className="setup__texts">
                <span className="setup__label">{s.label}</span>
                {!done[s.key] && <span className="setup__hint">{s.hint}</span>}
              </span>
              {!done[s.key] && (
                <span className="setup__link">
                  {s.linkLabel} <ArrowRight size={12} aria-hidden="true" />
                </span>
              )}
              <ChevronRight size={14} className="setup__chevron" aria-hidden="true" />
            </Link>
          </li>
        ))}
      </ul>
    </section>
  );
}
